#include "editor/FormKit.h"

#include "components/HotTrackButton.h"
#include "platform/DesignScale.h"
#include "platform/Fonts.h"

QFont FormKit::FormFont(const QString& family, int designPixelHeight)
{
    return FontOf(family, DesignScale::Px(designPixelHeight));
}

THotTrackButton* FormKit::AddButton(QWidget* form, const QString& objectName, const QString& caption,
                                    int left, int top, int width, int height, const QString& fontFamily)
{
    auto* button = new THotTrackButton(form);
    button->setObjectName(objectName);
    button->setGeometry(DesignScale::Rect(left, top, width, height));
    button->SetCaption(caption);
    button->SetFont(FontOf(fontFamily, 13));
    button->SetHilfeFont(FontOf(QStringLiteral("MS Sans Serif"), 13));
    return button;
}
