#include "forms/Unit_Application.h"

#include "data/Registry.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_WindowPlaces.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>

#include <cstdlib>
#include <memory>

void pEndProgram(int exitCode)
{
    if (ScriptedResponder::active()) {
        ShownDialog exit;
        exit.kind = QStringLiteral("Exit");
        exit.text = QString::number(exitCode);
        ScriptedResponder::note(exit);
        return;
    }
    // At once: the caller must not go on working with a server that no longer answers.
    std::exit(exitCode);
}

void pDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

int fApplicationTag()
{
    return qApp->property("Tag").toInt();
}

void pSetApplicationTag(int tag)
{
    qApp->setProperty("Tag", tag);
}

int fShowFormModal(QDialog &form)
{
    if (!ScriptedResponder::active()) {
        pMakeModalBox(&form);
        return form.exec();
    }
    ShownDialog shown;
    shown.kind = QStringLiteral("Form");
    shown.caption = form.windowTitle();
    ScriptedResponder::note(shown);
    return QDialog::Rejected;
}

QDialogButtonBox *fConfirmButtons(QDialog &dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("تایید"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("انصراف"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

int fShowFormModal(const QString &formClass, QWidget *owner)
{
    const std::unique_ptr<QWidget> form(Registry::fCreateForm(formClass, owner).form);
    auto *dialog = qobject_cast<QDialog *>(form.get());
    return dialog ? fShowFormModal(*dialog) : -1;
}

namespace {
class ListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void pInstallListStyle()
{
    QApplication::setStyle(new ListStyle);
}
