#include "editor/acommand.h"

#include "components/HotTrackButton.h"
#include "core/CommandCatalogue.h"
#include "editor/FormKit.h"
#include "editor/castspell.h"
#include "editor/customcommand.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/ProgramDir.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

THLVNAddCommand* HLVNAddCommand = nullptr;

namespace {

constexpr int kDroppedRows = 16;

QComboBox* AddComboBox(QWidget* form, const QString& objectName, int left, int top, int width)
{
    auto* box = new QComboBox(form);
    box->setObjectName(objectName);
    box->setGeometry(DesignScale::Rect(left, top, width, 24));
    box->setMaxVisibleItems(kDroppedRows);
    // Return in the text field must not add the typed text to the box's entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

THLVNAddCommand::THLVNAddCommand(QWidget* parent)
    : FixedDialog(QStringLiteral("HLVNAddCommand"), QStringLiteral("Halvorn Wizard - Add Command"), 393, 242, 465, 230, parent)
{
    AddBevel(QStringLiteral("Bevel1"), 8, 8, 377, 186);
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("Command:"), 16, 16);
    ComboBox1 = AddComboBox(this, QStringLiteral("ComboBox1"), 16, 34, 329);
    for (const TMacroCommandDef& entry : CommandCatalogue)
        ComboBox1->addItem(TextCodec::ToText(entry.Keyword));
    ComboBox1->setCurrentIndex(-1);
    Label3 = AddLabel(QStringLiteral("Label3"), QStringLiteral("Description:"), 16, 66);
    Label2 = AddLabel(QStringLiteral("Label2"), QString(), 16, 84, 329, 65);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ComboBox2 = AddComboBox(this, QStringLiteral("ComboBox2"), 16, 156, 329);

    HotTrackButton1 = FormKit::AddButton(this, QStringLiteral("HotTrackButton1"), QStringLiteral("OK"), 230, 204, 75, 27);
    HotTrackButton2 =
        FormKit::AddButton(this, QStringLiteral("HotTrackButton2"), QStringLiteral("Cancel"), 310, 204, 75, 27);

    setTabOrder(ComboBox1, ComboBox2);
    // The command change runs when the user picks another entry; the program sets the
    // selection with the box's signals blocked.
    ConnectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, &THLVNAddCommand::ComboBox1Change);
    ConnectGuarded(HotTrackButton1, &THotTrackButton::clicked, this, &THLVNAddCommand::HotTrackButton1Click);
    ConnectGuarded(HotTrackButton2, &THotTrackButton::clicked, this, &THLVNAddCommand::HotTrackButton2Click);

    FormCreate();
}

void THLVNAddCommand::FormCreate()
{
    FDescPath = ProgramDir() + QStringLiteral("desc/");
}

int THLVNAddCommand::exec()
{
    FOpening = true;
    FOpeningResult = 0;
    RunGuarded([this] { FormShow(); });
    FOpening = false;
    if (FOpeningResult != 0) {
        setResult(FOpeningResult);
        return FOpeningResult;
    }
    return FixedDialog::exec();
}

void THLVNAddCommand::CloseWith(int result)
{
    if (FOpening)
        FOpeningResult = result;
    else
        done(result);
}

void THLVNAddCommand::FormShow()
{
    if (ComboBox2->isEditable())
        ComboBox2->clearEditText();
    else
        ComboBox2->setCurrentIndex(-1);
    ComboBox2->show();

    {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(FCommandIndex >= 0 && FCommandIndex < CommandCount ? FCommandIndex : -1);
    }
    ComboBox1Change();

    if (!FEditMode || FOpeningResult != 0 || ComboBox2->isHidden())
        return;
    if (ComboBox2->isEditable()) {
        ComboBox2->setEditText(FArgument);
        return;
    }
    FArgumentIndex = ComboBox2->findText(FArgument, Qt::MatchFixedString);
    if (FArgumentIndex >= 0) {
        ComboBox2->setCurrentIndex(FArgumentIndex);
    } else {
        // An argument that the list lacks is kept as typed text, so that OK gives the line back.
        MakeTextField();
        ComboBox2->setEditText(FArgument);
    }
}

void THLVNAddCommand::ComboBox1Change()
{
    const std::string entry = TextCodec::ToBytes(ComboBox1->currentText());
    switch (const TArgumentKind kind = KindOfKeyword(entry)) {
    case TArgumentKind::akText:
        MakeTextField();
        ComboBox2->show();
        break;
    case TArgumentKind::akDirection:
    case TArgumentKind::akGump:
    case TArgumentKind::akSkill:
    case TArgumentKind::akHand:
        ComboBox2->setEditable(false);
        ComboBox2->clear();
        for (std::string_view item : ArgumentList(kind))
            ComboBox2->addItem(TextCodec::ToText(item));
        ComboBox2->setCurrentIndex(1);
        ComboBox2->show();
        break;
    case TArgumentKind::akNone:
        ComboBox2->hide();
        break;
    case TArgumentKind::akSpell:
        ShowSpellBook();
        break;
    case TArgumentKind::akCustom:
        ShowCustomCommand();
        break;
    }
    Label2->setText(ReadDescription(FDescPath + TextCodec::ToText(DescriptionFileName(entry))));
}

void THLVNAddCommand::ShowSpellBook()
{
    HLVNCastSpell->SelectSpell(FArgument);
    if (HLVNCastSpell->exec() == ModalResult::Ok) {
        SetArgumentText(HLVNCastSpell->FSpell);
        FCommand = QStringLiteral("CastSpell ") + HLVNCastSpell->FSpell;
        CloseWith(ModalResult::Ok);
    } else {
        CloseWith(ModalResult::Cancel);
    }
}

void THLVNAddCommand::ShowCustomCommand()
{
    // A line being changed is offered whole in the custom-command dialog (see the macro dialog's
    // Edit), so that OK there gives it back as it was.
    if (FOpening && FEditMode)
        HLVNCustomCommand->Edit1->setText(FArgument);
    if (HLVNCustomCommand->exec() == ModalResult::Ok) {
        FCommand = HLVNCustomCommand->FCommand;
        CloseWith(ModalResult::Ok);
    }
}

void THLVNAddCommand::MakeTextField()
{
    if (ComboBox2->isEditable())
        return;
    ComboBox2->setEditable(true);
    // A text field takes the text as typed: no completion from the entries of an earlier list.
    ComboBox2->setCompleter(nullptr);
    FormKit::SetUpCommandLineEdit(ComboBox2->lineEdit());
}

void THLVNAddCommand::SetArgumentText(const QString& text)
{
    if (ComboBox2->isEditable())
        ComboBox2->setEditText(text);
    else
        ComboBox2->setCurrentIndex(ComboBox2->findText(text, Qt::MatchExactly));
}

QString THLVNAddCommand::ReadDescription(const QString& fileName) const
{
    const auto text = ReadDescriptionFile(FileName::ToPath(fileName));
    return text ? TextCodec::ToText(*text) : QStringLiteral("No description available");
}

void THLVNAddCommand::HotTrackButton1Click()
{
    const QString command = ComboBox1->currentText();
    // "Custom" makes no line of its own: its line comes only from the custom-command dialog.
    if (KindOfKeyword(TextCodec::ToBytes(command)) == TArgumentKind::akCustom) {
        ShowCustomCommand();
        return;
    }
    FCommand = ComboBox2->isHidden() ? command : command + QLatin1Char(' ') + ComboBox2->currentText();
    done(ModalResult::Ok);
}

void THLVNAddCommand::HotTrackButton2Click()
{
    done(ModalResult::Cancel);
}
