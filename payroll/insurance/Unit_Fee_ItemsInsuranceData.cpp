#include "insurance/Unit_Fee_ItemsInsuranceData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

namespace {
QVariant fTextOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

KeyNames fInsuranceListCodes(int list)
{
    return fKeyNames(
        QStringLiteral(
            "SELECT ID, cTitle FROM Main.Tbl_Codings WHERE Company = ? AND cType = ? ORDER BY cCode"),
        {Session.CompanyCode, list});
}

void pSetInsuranceItems(DataSet &items, int insurance, int itemType)
{
    items.setSql(
        QStringLiteral(
            "SELECT i.CodeItem, i.Priority, i.FormulMerge, i.FormulList, c.cTitle FROM"
            " Tbl_Fee_ItemsInsurance i LEFT JOIN Main.Tbl_Codings c ON c.ID = i.CodeItem AND c.Company ="
            " i.Company WHERE i.Company = ? AND i.CodeInsurance = ? AND i.ItemType = ? ORDER BY i.Priority"),
        {Session.CompanyCode, insurance, itemType});
}

bool fInsuranceItemTaken(int insurance, int itemType, const QVariant &code, int item)
{
    return fFeeAnyRow(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_ItemsInsurance WHERE Company = ? AND CodeInsurance = ? AND"
                       " ItemType = ? AND CodeItem = ? AND NOT (? AND CodeItem = ?)"),
        {Session.CompanyCode, insurance, itemType, code, item != 0, item});
}

bool fInsurancePriorityTaken(int insurance, int itemType, int priority, int item)
{
    return fFeeAnyRow(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_ItemsInsurance WHERE Company = ? AND CodeInsurance = ? AND"
                       " ItemType = ? AND Priority = ? AND NOT (? AND CodeItem = ?)"),
        {Session.CompanyCode, insurance, itemType, priority, item != 0, item});
}

void pSaveInsuranceItem(int insurance, int itemType, int old, const InsuranceItemFields &f)
{
    const QVariantList values{f.code,
                              f.priority,
                              fTextOrNull(f.tokens),
                              fTextOrNull(f.tokens),
                              fTextOrNull(f.formula),
                              Session.CompanyCode,
                              insurance,
                              itemType};
    if (old == 0)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_ItemsInsurance (CodeItem, Priority, FormulList, FormulDesList,"
                     " FormulMerge, Company, CodeInsurance, ItemType) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    else
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Fee_ItemsInsurance SET CodeItem = ?, Priority = ?, FormulList = ?,"
                           " FormulDesList = ?, FormulMerge = ? WHERE Company = ? AND CodeInsurance = ? AND"
                           " ItemType = ? AND CodeItem = ?"),
            values + QVariantList{old});
}

void pDeleteInsuranceItem(int insurance, int itemType, int item)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_ItemsInsurance WHERE Company = ? AND CodeInsurance = ? AND"
                            " ItemType = ? AND CodeItem = ?"),
             {Session.CompanyCode, insurance, itemType, item});
}
