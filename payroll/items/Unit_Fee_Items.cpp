#include "items/Unit_Fee_Items.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QPointer>

#include <QComboBox>
#include <QSqlQuery>

namespace {
QString fFirstUse(const QString &function, int code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Message FROM dbo.%1(?, ?) LIMIT 1").arg(function),
                             {Session.CompanyCode, code});
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

QStringList fAgentCaptions()
{
    return {QStringLiteral("مزايا"), QStringLiteral("کسورات"), QStringLiteral("اطلاعاتي")};
}

QString fBehoofCaptionColumns()
{
    return QStringLiteral(
        "CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'كسورات' WHEN 2 THEN 'اطلاعاتي' END AS "
        "AgentType,"
        " CASE m.BehoofTypeIndex WHEN 0 THEN 'آيتم حكم' WHEN 1 THEN 'محاسباتي' WHEN 2 THEN 'آیتم ورودي "
        "ماهانه'"
        " WHEN 3 THEN 'آیتم پرونده' END AS BehoofType, dbo.Fun_Fee_InTypeCaption(m.INTypeIndex) AS INType");
}

QString fBehoofUse(int behoofCode)
{
    return fFirstUse(QStringLiteral("Fun_Fee_BehoofUses"), behoofCode);
}

QString fEmployeeTypeUse(int employeeCode)
{
    return fFirstUse(QStringLiteral("Fun_Fee_EmployeeTypeUses"), employeeCode);
}

bool fTimeCardItemQuestion(int behoofCode, bool *release)
{
    *release = false;
    if (fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Fee_SetupTimeCard WHERE Company = ? AND FieldName = 'P' || "
                           "?::integer"),
            {Session.CompanyCode, behoofCode}))
        return true;
    if (fMsgYesNo(
            QStringLiteral("با حذف عامل کارکرد ماهانه این عامل از قالب تنظیمات کارت ساعت زنی حذف می شود\n"
                           "این عامل حذف شود؟")) != mrYes)
        return false;
    *release = true;
    return true;
}

void pReleaseTimeCardItem(int behoofCode)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_ReleaseTimeCardItem(?, ?)"),
             {Session.CompanyCode, behoofCode});
}

void pFollowList(TFormBase *form, DataSet *list)
{
    const QPointer<DataSet> followed(list);
    const auto follow = [followed](bool editing) {
        if (followed) followed->setProperty("Tag", editing ? 0 : 1);
    };
    follow(form->fEditing());
    QObject::connect(form->AclOk, &QAction::enabledChanged, form, follow);
    QObject::connect(form, &QObject::destroyed, [followed] {
        if (followed) followed->setProperty("Tag", 0);
    });
}

void pFillCombo(QComboBox *box, const DataSet &list, const QString &keyField, const QString &captionField)
{
    box->clear();
    if (!list.isOpen()) return;
    for (int row = 0; row < list.recordCount(); ++row)
        box->addItem(list.valueAt(row, captionField).toString(), list.valueAt(row, keyField));
}

QComboBox *fCombo(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(entries);
    return box;
}
