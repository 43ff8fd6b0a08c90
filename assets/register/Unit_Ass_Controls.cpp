#include "register/Unit_Ass_Controls.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"

#include <QLineEdit>

QLineEdit *fAssShown(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

TMyEdit *fAssDateEdit(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->SetEditMode(edShamsiDate);
    edit->setInputMask(QStringLiteral("9999/99/99"));
    edit->setMaximumWidth(110);
    return edit;
}

QVariant fAssOrNull(const QVariant &value)
{
    return value.isValid() && !value.isNull() && value.toString() != QLatin1String("0") ? value : QVariant();
}

QString fAssPickMoein(QWidget *owner)
{
    TForm_MultiList list(owner);
    list.pPopupForm(QStringLiteral("Acc_DefineMoein"));
    list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("لیست معین ها"),
                  QStringLiteral("NameMoein"), QStringLiteral("عنوان"), QStringLiteral("CodeMoein"),
                  QStringLiteral("کد"), QStringLiteral(" And Active = 1"), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return {};
    list.ADO_MultiList->setRecNo(chosen.first());
    return list.ADO_MultiList->asString(QStringLiteral("CodeMoein"));
}
