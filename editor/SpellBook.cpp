#include "editor/castspell.h"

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

THLVNCastSpell* HLVNCastSpell = nullptr;

namespace {

constexpr int kAllCircles = 9;

QString Text(std::string_view bytes)
{
    return TextCodec::ToText(bytes);
}

const TSpellInfo* FindSpellNamed(const QString& name)
{
    return FindSpell(TextCodec::ToBytes(name));
}

} // namespace

THLVNCastSpell::THLVNCastSpell(QWidget* parent)
    : FixedDialog(QStringLiteral("HLVNCastSpell"), QStringLiteral("HalvornWizard - Cast Spell"), 501, 324, 299, 255, parent)
{
    AddBevel(QStringLiteral("Bevel1"), 8, 8, 485, 308);
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("Select Spell Circle:"), 16, 16);

    // All nine are children of the form, so that they form one group: checking one unchecks the rest.
    for (int tag = 1; tag <= kAllCircles; ++tag) {
        const QString caption = tag == kAllCircles ? QStringLiteral("All") : QString::number(tag);
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(tag));
        button->setGeometry(DesignScale::Rect(16 + (tag - 1) * 44, 36, tag == kAllCircles ? 48 : 40, 20));
        // A button's click handler runs when it becomes checked, by the user or by the program.
        connect(button, &QRadioButton::toggled, this, [this, tag](bool checked) {
            if (checked)
                RunGuarded([this, tag] { RadioButton1Click(tag); });
        });
        RadioButtons[static_cast<std::size_t>(tag - 1)] = button;
    }

    ListBox1 = AddListBox(QStringLiteral("ListBox1"), 16, 64, 169, 217);
    // The user's choice of an entry, by mouse or keys; the program's own changes are made with the
    // list's signals blocked. A click on the highlighted entry counts too.
    ConnectGuarded(ListBox1, &QListWidget::itemSelectionChanged, this, &THLVNCastSpell::ListBox1Click);
    ConnectGuarded(ListBox1, &QListWidget::itemClicked, this, &THLVNCastSpell::ListBox1Click);
    OnDoubleClick(ListBox1, [this] { ListBox1DblClick(); });

    Label2 = AddLabel(QStringLiteral("Label2"), QString(), 200, 64, 285, 20);
    Label3 = AddLabel(QStringLiteral("Label3"), QString(), 200, 88, 285, 20);

    GroupBox1 = new QGroupBox(QStringLiteral("Reagents used:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(DesignScale::Rect(200, 116, 285, 128));
    for (int place = 0; place < 4; ++place) {
        auto* label = new QLabel(GroupBox1);
        label->setObjectName(QStringLiteral("Label%1").arg(place + 5));
        label->setGeometry(DesignScale::Rect(12, 24 + place * 24, 261, 20));
        ReagentLabels[static_cast<std::size_t>(place)] = label;
    }

    HotTrackButton1 = FormKit::AddButton(this, QStringLiteral("HotTrackButton1"), QStringLiteral("Add"), 200, 254, 75, 27);
    HotTrackButton2 =
        FormKit::AddButton(this, QStringLiteral("HotTrackButton2"), QStringLiteral("Cancel"), 284, 254, 75, 27);
    ConnectGuarded(HotTrackButton1, &THotTrackButton::clicked, this, &THLVNCastSpell::HotTrackButton1Click);
    ConnectGuarded(HotTrackButton2, &THotTrackButton::clicked, this, &THLVNCastSpell::HotTrackButton2Click);

    RunGuarded([this] { FormCreate(); });
}

void THLVNCastSpell::FormCreate()
{
    FCircle = 0;
    ShowCircle(1);
    for (QLabel* label : ReagentLabels)
        label->clear();
    ShowSpellInfo(QStringLiteral("Clumsy"));
    RadioButtons[0]->setChecked(true);
}

int THLVNCastSpell::HighlightedRow() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void THLVNCastSpell::SelectSpell(const QString& name)
{
    FSpell = name;
    const TSpellInfo* spell = FindSpellNamed(name);
    if (!spell)
        return;
    // Checking a button that is checked already changes nothing: its click handler does not run.
    RadioButtons[static_cast<std::size_t>(spell->Circle - 1)]->setChecked(true);
}

void THLVNCastSpell::ShowCircle(int circle)
{
    if (circle < 1 || circle > kAllCircles || circle == FCircle)
        return;
    FCircle = circle;
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
        for (const TSpellInfo& spell : SpellTable) {
            if (circle == kAllCircles || circle == spell.Circle)
                ListBox1->addItem(Text(spell.Name));
        }
        int highlight = 0;
        for (int row = 0; row < ListBox1->count(); ++row) {
            if (ListBox1->item(row)->text() == FSpell)
                highlight = row;
        }
        ListBox1->setCurrentRow(highlight);
    }
    // The labels show the current spell, which need not be the highlighted entry.
    ShowSpellInfo(FSpell);
}

void THLVNCastSpell::ShowSpellInfo(const QString& name)
{
    ReagentLabels[2]->clear();
    ReagentLabels[3]->clear();
    const TSpellInfo* spell = FindSpellNamed(name);
    if (!spell)
        return;
    Label2->setText(QStringLiteral("Words of Power: ") + Text(spell->Words));
    Label3->setText(QStringLiteral("Mana Cost: ") + QString::number(ManaCost(spell->Circle)));
    for (std::size_t place = 0; place < ReagentLabels.size(); ++place)
        ReagentLabels[place]->setText(Text(spell->Reagents[place]));
}

void THLVNCastSpell::AcceptSpell()
{
    FSpell = ListBox1->item(HighlightedRow())->text();
    done(ModalResult::Ok);
}

void THLVNCastSpell::RadioButton1Click(int tag)
{
    ShowCircle(tag);
}

void THLVNCastSpell::ListBox1Click()
{
    const int row = HighlightedRow();
    if (row >= 0)
        ShowSpellInfo(ListBox1->item(row)->text());
}

void THLVNCastSpell::ListBox1DblClick()
{
    if (HighlightedRow() >= 0)
        AcceptSpell();
}

void THLVNCastSpell::HotTrackButton1Click()
{
    if (HighlightedRow() >= 0)
        AcceptSpell();
}

void THLVNCastSpell::HotTrackButton2Click()
{
    done(ModalResult::Cancel);
}
