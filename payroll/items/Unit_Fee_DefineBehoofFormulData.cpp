#include "items/Unit_Fee_DefineBehoofFormulData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

int fFormulaRight(const FormulaTarget &target)
{
    return target.kind == FormulaTarget::FundShare       ? RightFundFormula
           : target.kind == FormulaTarget::InsuranceItem ? RightInsuranceItemFormula
                                                         : RightItemFormula;
}

QList<FeeFormulaDate> fFeeFormulaDates(const FormulaTarget &target)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT FromDate, coalesce(FormulDesList, '') FROM Tbl_Fee_BehoofDetail"
                                  " WHERE Company = ? AND BehoofCode = ? AND EmployeeCode = ? AND"
                                  " CodeInsurance = ? ORDER BY FromDate DESC"),
                   {Session.CompanyCode, target.behoof, target.employee, target.insurance});
    QList<FeeFormulaDate> dates;
    while (q.next())
        dates.append({q.value(0).toString(), q.value(1).toString()});
    return dates;
}

QList<FeeFormulaOperand> fFeeFormulaItemOperands(const FormulaTarget &target)
{
    const bool ofForm = target.kind == FormulaTarget::FormItem;
    const bool anyItem = target.kind == FormulaTarget::InsuranceItem;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT b.FarsiBehoof, CASE b.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN "
            "'كسورات' ELSE 'اطلاعاتي' END,"
            " '@P' || b.BehoofCode FROM Tbl_Fee_BehoofMaster b WHERE b.Company = ? AND "
            "(b.BehoofCode <> ? OR b.BehoofCode = 101)"
            " AND (CASE WHEN ? THEN EXISTS (SELECT 1 FROM Main.Tbl_FormItems i WHERE "
            "i.Company = b.Company"
            " AND i.RefForm = ? AND i.RefBehoof = b.BehoofCode) WHEN ? THEN true"
            " ELSE EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = b.Company "
            "AND d.BehoofCode ="
            " b.BehoofCode AND d.ON_OFF = 1 AND d.EmployeeCode = ? AND (d.CodeInsurance = ? OR ?)) "
            "END) ORDER BY b.BehoofCode"),
        {Session.CompanyCode, target.behoof, ofForm, target.refForm, anyItem, target.employee,
         target.insurance, target.kind == FormulaTarget::FundShare});
    QList<FeeFormulaOperand> operands;
    while (q.next())
        operands.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return operands;
}

KeyNames fFeeActiveFunds()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameDepository FROM Tbl_Fee_DefineDepository"
                                    " WHERE Company = ? AND Active = 1 ORDER BY RecNo"),
                     {Session.CompanyCode});
}

FeeStoredFormula fFeeStoredFormula(const FormulaTarget &target, int row)
{
    FeeStoredFormula stored;
    QSqlQuery q;
    QVariant version;
    if (target.kind == FormulaTarget::FundShare) {
        version = fRecordVersion(
            QStringLiteral("fee.fundshare"),
            {QString::number(target.fund), QString::number(target.employee), QString::number(target.side)});
        q = fOpenQuery(
            QStringLiteral("SELECT NULL, coalesce(FormulList, ''), coalesce(FormulDesList, '') FROM"
                           " Tbl_Fee_DetailDepository WHERE Company = ? AND RefDepository = ?"
                           " AND EmployeeCode = ? AND IndexStatus = ? ORDER BY FromDate DESC LIMIT 1"),
            {Session.CompanyCode, target.fund, target.employee, target.side});
    } else if (target.kind == FormulaTarget::InsuranceItem) {
        q = fOpenQuery(
            QStringLiteral("SELECT NULL, coalesce(FormulList, ''), coalesce(FormulDesList, '') FROM"
                           " Tbl_Fee_ItemsInsurance WHERE Company = ? AND CodeInsurance = ? AND ItemType = ?"
                           " AND CodeItem = ?"),
            {Session.CompanyCode, target.insurance, target.itemType, target.codeItem});
    } else if (target.kind == FormulaTarget::FormItem) {
        stored.version = fRecordVersion(QStringLiteral("fee.formitem"), {QString::number(target.formItem)});
        q = fOpenQuery(
            QStringLiteral("SELECT NULL, coalesce(FormulList, ''), coalesce(FormulDesList, '') FROM"
                           " Main.Tbl_FormItems WHERE Company = ? AND ID = ?"),
            {Session.CompanyCode, target.formItem});
    } else {
        version = fRecordVersion(QStringLiteral("fee.itemsettings"),
                                 {QString::number(target.behoof), QString::number(target.employee),
                                  QString::number(target.insurance)});
        q = fOpenQuery(
            QStringLiteral(
                "SELECT FromDate, coalesce(%1, ''), coalesce(%2, '') FROM Tbl_Fee_BehoofDetail WHERE"
                " Company = ? AND BehoofCode = ? AND EmployeeCode = ? AND CodeInsurance = ?"
                " ORDER BY FromDate DESC OFFSET ? LIMIT 1")
                .arg(target.ceiling ? QStringLiteral("FormulCeil") : QStringLiteral("FormulList"),
                     target.ceiling ? QStringLiteral("FormulCeilDes") : QStringLiteral("FormulDesList")),
            {Session.CompanyCode, target.behoof, target.employee, target.insurance, std::max(0, row)});
    }
    if (q.next()) {
        stored.found = true;
        // A share's and an item's settings' version only of one stored; a form item is one whatever its
        // formula.
        if (target.kind == FormulaTarget::FundShare || target.kind == FormulaTarget::ItemSettings)
            stored.version = version;
        stored.fromDate = q.value(0).toString();
        stored.tokens = q.value(1).toString();
        stored.descriptions = q.value(2).toString();
    }
    return stored;
}

void pFeeSaveFormula(const FormulaTarget &target, const FeeFormulaText &text, const QVariant &fromDate,
                     const QVariant &newDate, const QVariant &version)
{
    const QVariant none(QMetaType(QMetaType::QString));
    const auto orNull = [&none](const QVariant &value) { return value.isNull() ? none : value; };
    if (target.kind == FormulaTarget::FundShare) {
        pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SaveDepositoryFormula(?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
                 {Session.CompanyCode, target.fund, target.employee, target.side, text.tokens,
                  text.descriptions, text.merged, version});
    } else if (target.kind == FormulaTarget::InsuranceItem) {
        // An empty expression clears all three; the server checks the tokens.
        pExecSQL(QStringLiteral("UPDATE Tbl_Fee_ItemsInsurance SET FormulList = ?, FormulDesList = ?,"
                                " FormulMerge = ? WHERE Company = ? AND CodeInsurance = ? AND ItemType = ?"
                                " AND CodeItem = ?"),
                 {text.empty ? none : QVariant(text.tokens), text.empty ? none : QVariant(text.descriptions),
                  text.empty ? none : QVariant(text.merged), Session.CompanyCode, target.insurance,
                  target.itemType, target.codeItem});
    } else if (target.kind == FormulaTarget::FormItem) {
        pExecSQL(
            QStringLiteral("SELECT dbo.SP_Fee_SaveFormItemFormula(?, ?, ?, ?, ?, ?::bigint)"),
            {Session.CompanyCode, target.formItem, text.tokens, text.descriptions, text.merged, version});
    } else {
        pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SaveItemFormula(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
                 {Session.CompanyCode, target.behoof, target.employee, target.insurance, orNull(fromDate),
                  orNull(newDate), target.ceiling, text.tokens, text.descriptions, text.merged, version});
    }
}
