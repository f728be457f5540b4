#include "platform/ModalDialog.h"

#include "platform/DesignScale.h"
#include "platform/ModalResult.h"

#include <QKeyEvent>

ModalDialog::ModalDialog(QWidget* parent, CloseBox closeBox)
    : QDialog(parent)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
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
