#include "editor/CommandBuilder.h"

#include "components/HotTrackButton.h"
#include "core/CommandCatalogue.h"
#include "editor/CommandLineCheck.h"
#include "editor/CustomCommandDialog.h"
#include "editor/FormKit.h"
#include "editor/SpellBook.h"
#include "platform/AppFolders.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/FileName.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>

namespace {

constexpr int kDroppedRows = 16;

// The application's style, except that a box drops a list of its maxVisibleItems rows with a scroll
// bar for the rest. The style's own popup, which Fusion gives a box that cannot be edited, drops
// every entry at once and ignores the number of rows.
class ScrollingListStyle : public QProxyStyle {
public:
    // A style of the application's kind of its own: the proxy takes ownership of its base style.
    ScrollingListStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QComboBox* addComboBox(QWidget* form, const QString& objectName, int left, int top, int width)
{
    auto* box = new QComboBox(form);
    box->setObjectName(objectName);
    box->setGeometry(DesignScale::rect(left, top, width, 24));
    box->setMaxVisibleItems(kDroppedRows);
    // Return in the text field must not add the typed text to the box's entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

CommandBuilder::CommandBuilder(SpellBook* spellBook, CustomCommandDialog* customCommandDialog, QWidget* parent)
    : FixedDialog(QStringLiteral("commandBuilder"), QStringLiteral("Halvorn Wizard - Add Command"), 393, 242, 465, 230, parent)
    , spellBook_(spellBook)
    , customCommandDialog_(customCommandDialog)
{
    addBevel(QStringLiteral("bevel"), 8, 8, 377, 186);
    commandLabel = addLabel(QStringLiteral("commandLabel"), QStringLiteral("Command:"), 16, 16);
    commandBox = addComboBox(this, QStringLiteral("commandBox"), 16, 34, 329);
    for (const CommandDef& entry : commandCatalogue)
        commandBox->addItem(TextCodec::toText(entry.keyword));
    commandBox->setCurrentIndex(-1);
    descriptionLabel = addLabel(QStringLiteral("descriptionLabel"), QStringLiteral("Description:"), 16, 66);
    descriptionText = addLabel(QStringLiteral("descriptionText"), QString(), 16, 84, 329, 65);
    descriptionText->setWordWrap(true);
    descriptionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    argumentBox = addComboBox(this, QStringLiteral("argumentBox"), 16, 156, 329);
    longLineNote = FormKit::addLongLineNote(this, 8, 202, 214, 32);

    okButton = FormKit::addButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 230, 204, 75, 27);
    cancelButton =
        FormKit::addButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 310, 204, 75, 27);

    setTabOrder(commandBox, argumentBox);
    // The command change runs when the user picks another entry; the program sets the
    // selection with the box's signals blocked.
    connectGuarded(commandBox, &QComboBox::currentIndexChanged, this, &CommandBuilder::chooseCommand);
    // An entry that the user picks replaces the text field's text, and so a long argument held there.
    connect(argumentBox, &QComboBox::activated, this, &CommandBuilder::releaseArgument);
    connectGuarded(okButton, &HotTrackButton::clicked, this, &CommandBuilder::acceptCommand);
    connectGuarded(cancelButton, &HotTrackButton::clicked, this, &CommandBuilder::cancel);

    initialise();
}

void CommandBuilder::initialise()
{
    descriptionFolder = ::descriptionFolder();
}

int CommandBuilder::exec()
{
    opening_ = true;
    openingResult_ = 0;
    commandTyped = false;
    // A line too long to edit that the custom-command dialog held belongs to the builder's last showing.
    customCommandDialog_->releaseLongLine();
    runGuarded([this] { prepareForShow(); });
    opening_ = false;
    if (openingResult_ != 0) {
        setResult(openingResult_);
        return openingResult_;
    }
    // The boxes take their style when the window first shows, not when it is made at start: a box
    // that changes its style builds its popup list at once.
    if (!commandBox->testAttribute(Qt::WA_SetStyle)) {
        auto* style = new ScrollingListStyle;
        style->setParent(this); // QWidget::setStyle leaves the style to its owner
        commandBox->setStyle(style);
        argumentBox->setStyle(style);
    }
    return FixedDialog::exec();
}

void CommandBuilder::closeWith(int result)
{
    if (opening_)
        openingResult_ = result;
    else
        done(result);
}

void CommandBuilder::prepareForShow()
{
    releaseArgument();
    if (argumentBox->isEditable())
        argumentBox->clearEditText();
    else
        argumentBox->setCurrentIndex(-1);
    argumentBox->show();

    {
        const QSignalBlocker blocker(commandBox);
        commandBox->setCurrentIndex(commandIndex >= 0 && commandIndex < CommandCount ? commandIndex : -1);
    }
    chooseCommand();

    if (!editMode || openingResult_ != 0 || argumentBox->isHidden())
        return;
    if (argumentBox->isEditable()) {
        offerArgument();
        return;
    }
    // The same look-up that decides which lines the macro dialog hands to the builder at all.
    argumentIndex = findArgumentIndex(kindOfKeyword(TextCodec::toBytes(commandBox->currentText())),
                                      TextCodec::toBytes(argument));
    if (argumentIndex >= 0) {
        argumentBox->setCurrentIndex(argumentIndex);
    } else {
        // An argument that the list lacks is kept as typed text, so that OK gives the line back.
        makeTextField();
        offerArgument();
    }
}

void CommandBuilder::offerArgument()
{
    if (!FormKit::showLine(argumentBox->lineEdit(), longLineNote, argument))
        heldArgument_ = argument;
}

void CommandBuilder::releaseArgument()
{
    if (!heldArgument_)
        return;
    heldArgument_.reset();
    longLineNote->hide();
    if (argumentBox->isEditable())
        argumentBox->lineEdit()->setReadOnly(false);
}

void CommandBuilder::chooseCommand()
{
    const std::string entry = TextCodec::toBytes(commandBox->currentText());
    switch (const ArgumentKind kind = kindOfKeyword(entry)) {
    case ArgumentKind::Text:
        makeTextField();
        argumentBox->show();
        break;
    case ArgumentKind::Direction:
    case ArgumentKind::Gump:
    case ArgumentKind::Skill:
    case ArgumentKind::Hand:
        releaseArgument();
        argumentBox->setEditable(false);
        argumentBox->clear();
        for (std::string_view item : argumentList(kind))
            argumentBox->addItem(TextCodec::toText(item));
        argumentBox->setCurrentIndex(1);
        argumentBox->show();
        break;
    case ArgumentKind::None:
        argumentBox->hide();
        break;
    case ArgumentKind::Spell:
        showSpellBook();
        break;
    case ArgumentKind::Custom:
        showCustomCommandDialog();
        break;
    }
    descriptionText->setText(readDescription(descriptionFolder + TextCodec::toText(descriptionFileName(entry))));
}

void CommandBuilder::showSpellBook()
{
    spellBook_->selectSpell(argument);
    if (spellBook_->exec() == ModalResult::Ok) {
        setArgumentText(spellBook_->currentSpell);
        command = QStringLiteral("CastSpell ") + spellBook_->currentSpell;
        closeWith(ModalResult::Ok);
    } else {
        closeWith(ModalResult::Cancel);
    }
}

void CommandBuilder::showCustomCommandDialog()
{
    // A line being changed is offered whole in the custom-command dialog (see the macro dialog's
    // Edit), so that OK there gives it back as it was.
    if (opening_ && editMode)
        customCommandDialog_->offerLine(argument);
    if (customCommandDialog_->exec() == ModalResult::Ok) {
        command = customCommandDialog_->command;
        commandTyped = true;
        closeWith(ModalResult::Ok);
    }
}

void CommandBuilder::makeTextField()
{
    if (argumentBox->isEditable())
        return;
    argumentBox->setEditable(true);
    // A text field takes the text as typed: no completion from the entries of an earlier list.
    argumentBox->setCompleter(nullptr);
    FormKit::setUpCommandLineEdit(argumentBox->lineEdit());
}

void CommandBuilder::setArgumentText(const QString& text)
{
    if (argumentBox->isEditable())
        argumentBox->setEditText(text);
    else
        argumentBox->setCurrentIndex(argumentBox->findText(text, Qt::MatchExactly));
}

QString CommandBuilder::readDescription(const QString& fileName) const
{
    const auto text = readDescriptionFile(FileName::toPath(fileName));
    return text ? TextCodec::toText(*text) : QStringLiteral("No description available");
}

void CommandBuilder::acceptCommand()
{
    const QString keyword = commandBox->currentText();
    // "Custom" makes no line of its own: its line comes only from the custom-command dialog.
    if (kindOfKeyword(TextCodec::toBytes(keyword)) == ArgumentKind::Custom) {
        showCustomCommandDialog();
        return;
    }
    const QString text = heldArgument_.value_or(argumentBox->currentText());
    const QString line = argumentBox->isHidden() ? keyword : keyword + QLatin1Char(' ') + text;
    if (!CommandLineCheck::acceptAnywhere(line))
        return;
    command = line;
    done(ModalResult::Ok);
}

void CommandBuilder::cancel()
{
    done(ModalResult::Cancel);
}
