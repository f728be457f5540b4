#include "editor/SpellBook.h"

#include "components/HotTrackButton.h"
#include "core/SpellTable.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr int kAllCircles = 9;

QString text(std::string_view bytes)
{
    return TextCodec::toText(bytes);
}

const Spell* findSpellNamed(const QString& name)
{
    return findSpell(TextCodec::toBytes(name));
}

} // namespace

SpellBook::SpellBook(QWidget* parent)
    : FixedDialog(QStringLiteral("spellBook"), QStringLiteral("HalvornWizard - Cast Spell"), 501, 324, 299, 255, parent)
{
    requestMinimizeButton();
    addBevel(QStringLiteral("bevel"), 8, 8, 485, 308);
    circleLabel = addLabel(QStringLiteral("circleLabel"), QStringLiteral("Select Spell Circle:"), 16, 16);

    // All nine are children of the form, so that they form one group: checking one unchecks the rest.
    for (int tag = 1; tag <= kAllCircles; ++tag) {
        const QString caption = tag == kAllCircles ? QStringLiteral("All") : QString::number(tag);
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QStringLiteral("circleButton%1").arg(tag));
        button->setGeometry(DesignScale::rect(16 + (tag - 1) * 44, 36, tag == kAllCircles ? 48 : 40, 20));
        // A button's click handler runs when it becomes checked, by the user or by the program.
        connect(button, &QRadioButton::toggled, this, [this, tag](bool checked) {
            if (checked)
                runGuarded([this, tag] { chooseCircle(tag); });
        });
        circleButtons[static_cast<std::size_t>(tag - 1)] = button;
    }

    spellList = addListBox(QStringLiteral("spellList"), 16, 64, 169, 217);
    // The user's choice of an entry, by mouse or keys; the program's own changes are made with the
    // list's signals blocked. A click on the highlighted entry counts too.
    connectGuarded(spellList, &QListWidget::itemSelectionChanged, this, &SpellBook::showHighlightedSpell);
    connectGuarded(spellList, &QListWidget::itemClicked, this, &SpellBook::showHighlightedSpell);
    onDoubleClick(spellList, [this] { acceptHighlightedSpell(); });

    wordsLabel = addLabel(QStringLiteral("wordsLabel"), QString(), 200, 64, 285, 20);
    manaLabel = addLabel(QStringLiteral("manaLabel"), QString(), 200, 88, 285, 20);

    reagentBox = new QGroupBox(QStringLiteral("Reagents used:"), this);
    reagentBox->setObjectName(QStringLiteral("reagentBox"));
    reagentBox->setGeometry(DesignScale::rect(200, 116, 285, 128));
    for (int place = 0; place < 4; ++place) {
        auto* label = new QLabel(reagentBox);
        label->setObjectName(QStringLiteral("reagentLabel%1").arg(place + 1));
        label->setGeometry(DesignScale::rect(12, 24 + place * 24, 261, 20));
        reagentLabels[static_cast<std::size_t>(place)] = label;
    }

    addButton = FormKit::addButton(this, QStringLiteral("addButton"), QStringLiteral("Add"), 200, 254, 75, 27);
    cancelButton =
        FormKit::addButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 284, 254, 75, 27);
    connectGuarded(addButton, &HotTrackButton::clicked, this, &SpellBook::acceptHighlightedSpell);
    connectGuarded(cancelButton, &HotTrackButton::clicked, this, &SpellBook::cancel);

    runGuarded([this] { initialise(); });
}

void SpellBook::initialise()
{
    shownCircle = 0;
    showCircle(1);
    for (QLabel* label : reagentLabels)
        label->clear();
    showSpellInfo(QStringLiteral("Clumsy"));
    circleButtons[0]->setChecked(true);
}

int SpellBook::highlightedRow() const
{
    const QList<QListWidgetItem*> selected = spellList->selectedItems();
    return selected.isEmpty() ? -1 : spellList->row(selected.first());
}

void SpellBook::selectSpell(const QString& name)
{
    currentSpell = name;
    const Spell* spell = findSpellNamed(name);
    if (!spell)
        return;
    QRadioButton* button = circleButtons[static_cast<std::size_t>(spell->circle - 1)];
    if (!button->isChecked()) {
        // Its click handler lists the circle with the spell highlighted and shown.
        button->setChecked(true);
        return;
    }
    // The circle is listed already: the preselected spell replaces whatever entry was highlighted,
    // so that Add without a choice gives it back.
    {
        const QSignalBlocker blocker(spellList);
        spellList->setCurrentRow(rowOfCurrentSpell());
    }
    showSpellInfo(currentSpell);
}

void SpellBook::showCircle(int circle)
{
    if (circle < 1 || circle > kAllCircles || circle == shownCircle)
        return;
    shownCircle = circle;
    {
        const QSignalBlocker blocker(spellList);
        spellList->clear();
        for (const Spell& spell : spellTable) {
            if (circle == kAllCircles || circle == spell.circle)
                spellList->addItem(text(spell.name));
        }
        spellList->setCurrentRow(rowOfCurrentSpell());
    }
    // The labels show the current spell, which need not be the highlighted entry.
    showSpellInfo(currentSpell);
}

int SpellBook::rowOfCurrentSpell() const
{
    int found = 0;
    for (int row = 0; row < spellList->count(); ++row) {
        if (spellList->item(row)->text() == currentSpell)
            found = row;
    }
    return found;
}

void SpellBook::showSpellInfo(const QString& name)
{
    reagentLabels[2]->clear();
    reagentLabels[3]->clear();
    const Spell* spell = findSpellNamed(name);
    if (!spell)
        return;
    wordsLabel->setText(QStringLiteral("Words of Power: ") + text(spell->words));
    manaLabel->setText(QStringLiteral("Mana Cost: ") + QString::number(manaCost(spell->circle)));
    for (std::size_t place = 0; place < reagentLabels.size(); ++place)
        reagentLabels[place]->setText(text(spell->reagents[place]));
}

void SpellBook::acceptSpell()
{
    currentSpell = spellList->item(highlightedRow())->text();
    done(ModalResult::Ok);
}

void SpellBook::chooseCircle(int tag)
{
    showCircle(tag);
}

void SpellBook::showHighlightedSpell()
{
    const int row = highlightedRow();
    if (row >= 0)
        showSpellInfo(spellList->item(row)->text());
}

void SpellBook::acceptHighlightedSpell()
{
    if (highlightedRow() >= 0)
        acceptSpell();
}

void SpellBook::cancel()
{
    done(ModalResult::Cancel);
}
