#include "text/Unit_Keyboard.h"

namespace {
QString activeLayout;
} // namespace

void pActivateKeyboardLayout(const QString &layout)
{
    activeLayout = layout;
}

QString fActiveKeyboardLayout()
{
    return activeLayout;
}

QString fNormalizePersian(QString text)
{
    for (QChar &c : text) {
        if (c == u'\u06CC' || c == u'\u0649')
            c = u'\u064A';
        else if (c == u'\u06A9')
            c = u'\u0643';
    }
    return text;
}

QString fLatinDigits(QString text)
{
    for (QChar &c : text) {
        if (c >= u'\u06F0' && c <= u'\u06F9')
            c = QChar(u'0' + (c.unicode() - 0x06F0));
        else if (c >= u'\u0660' && c <= u'\u0669')
            c = QChar(u'0' + (c.unicode() - 0x0660));
    }
    return text;
}
