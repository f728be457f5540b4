#include "platform/ModalDialog.h"

#include "platform/DesignScale.h"
#include "platform/ModalResult.h"
#include "platform/TitleBarHints.h"

#include <QKeyEvent>
#include <QShowEvent>

ModalDialog::ModalDialog(QWidget* parent, CloseBox closeBox)
    : QDialog(parent)
    , closeBox_(closeBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void ModalDialog::requestMinimizeButton()
{
    // Only in the hints to the window manager, written at each showing: Qt's window flag for the
    // button would bring a system menu with it.
    minimizeButton_ = true;
}

void ModalDialog::setDesignClientSize(int width, int height)
{
    setFixedSize(DesignScale::size(width, height));
}

void ModalDialog::reject()
{
    done(ModalResult::Cancel);
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape and press a default button on Enter; these dialogs do neither.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window has been created and is not yet mapped: the window manager reads the hints now.
    if (!event->spontaneous() && closeBox_ == CloseBox::Hidden)
        TitleBarHints::apply(this, minimizeButton_ ? TitleBarHints::Buttons::MinimizeOnly : TitleBarHints::Buttons::None);
}
