#include "editor/FormKit.h"

#include "components/HotTrackButton.h"
#include "platform/DesignScale.h"
#include "platform/Fonts.h"
#include "platform/TextCodec.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// Ends a text at its first CR or Ctrl-Z (0x1A). Neither can stand inside a line of the macro
// file, and no line read from a file holds one, so loaded lines pass unchanged.
class CommandLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const auto end = std::find_if(input.cbegin(), input.cend(),
                                      [](QChar c) { return c == u'\r' || c == QChar(0x1A); });
        if (end != input.cend()) {
            input.truncate(end - input.cbegin());
            pos = std::min(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }
};

} // namespace

QFont FormKit::formFont(const QString& family, int designPixelHeight)
{
    return fontOf(family, DesignScale::px(designPixelHeight));
}

HotTrackButton* FormKit::addButton(QWidget* form, const QString& objectName, const QString& caption,
                                    int left, int top, int width, int height, const QString& fontFamily)
{
    auto* button = new HotTrackButton(form);
    button->setObjectName(objectName);
    button->setGeometry(DesignScale::rect(left, top, width, height));
    button->setCaption(caption);
    button->setButtonFont(fontOf(fontFamily, 13));
    button->setHelpFont(fontOf(QStringLiteral("MS Sans Serif"), 13));
    return button;
}

void FormKit::setUpCommandLineEdit(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new CommandLineValidator(edit));
}

QLabel* FormKit::addLongLineNote(QWidget* form, int left, int top, int width, int height)
{
    auto* note = new QLabel(QStringLiteral("Too long to edit here;\nOK keeps it whole."), form);
    note->setObjectName(QStringLiteral("longLineNote"));
    note->setGeometry(DesignScale::rect(left, top, width, height));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    note->hide();
    return note;
}

bool FormKit::showLine(QLineEdit* edit, QLabel* note, const QString& line)
{
    const bool whole = line.size() <= std::min<qsizetype>(edit->maxLength(), TextCodec::EditableLineLimit);
    edit->setText(whole ? line : TextCodec::toShownText(line));
    edit->setReadOnly(!whole);
    if (!whole)
        edit->setCursorPosition(0);
    note->setVisible(!whole);
    return whole;
}
