#include "specials/Unit_Clr_GroupObjectSpecData.h"

#include "data/Session.h"

SqlStatement fClrOfferedSpecials()
{
    return {QStringLiteral("SELECT RecNo, SpecialName, Clr.Fun_SpecialKindName(IndexKind) AS Kind, "
                           "LengthSpecialCode FROM Clr.Tbl_NewDefineSpecial WHERE Company = ? AND "
                           "IsActive = 1 ORDER BY RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fClrAttachedSpecials(int group, int specType)
{
    return {QStringLiteral("SELECT a.*, s.SpecialName, s.IndexKind FROM "
                           "Clr.Tbl_DefineGroupObjectSpec a JOIN Clr.Tbl_NewDefineSpecial s "
                           "ON s.Company = a.Company AND s.RecNo = a.RNSpecial WHERE "
                           "a.Company = ? AND a.RNGroup = ? AND a.SpecType = ? "
                           "ORDER BY a.Priority, a.AutoNumber"),
            {Session.CompanyCode, group, specType}};
}

bool fClrGroupSpecialsValued(int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial d JOIN "
                                       "Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = d.Company AND "
                                       "v.refRecNo = d.RecNo WHERE d.Company = ? AND d.RNGroup = ? LIMIT 1"),
                        {Session.CompanyCode, group});
}

bool fClrGroupSpecialsInDocuments(int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial WHERE Company = ? AND "
                                       "RNGroup = ? LIMIT 1"),
                        {Session.CompanyCode, group});
}

int fClrAttachmentCodeLength(int attachment)
{
    return fSqlValue(QStringLiteral("SELECT CodeLenght FROM Clr.Tbl_DefineGroupObjectSpec WHERE "
                                    "Company = ? AND AutoNumber = ?"),
                     {Session.CompanyCode, attachment})
        .toInt();
}

int fClrAttachmentKind(int attachment)
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT s.IndexKind FROM Clr.Tbl_DefineGroupObjectSpec a JOIN Clr.Tbl_NewDefineSpecial "
                   "s ON s.Company = a.Company AND s.RecNo = a.RNSpecial WHERE a.Company = ? AND "
                   "a.AutoNumber = ?"),
               {Session.CompanyCode, attachment})
        .toInt();
}

void pClrSetFixedSettings(int attachment, const ClrFixedSettings &f)
{
    pExecSQL(QStringLiteral("UPDATE Clr.Tbl_DefineGroupObjectSpec SET Priority = ?, IsCompulsory = ?, "
                            "ControlStock = ?, ISCoding = ?, IsNameObject = ?, PriorityInName = ? "
                            "WHERE Company = ? AND AutoNumber = ?"),
             {f.priority, int(f.compulsory), int(f.informational), int(f.coding), int(f.nameObject),
              f.priorityInName, Session.CompanyCode, attachment});
}

void pClrSetRowSettings(int group, int attachment, const ClrRowSettings &r)
{
    if (r.barcode)
        pExecSQL(
            QStringLiteral("UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsBarCode = 0 WHERE Company = ? AND "
                           "RNGroup = ? AND SpecType = 2 AND AutoNumber <> ? AND IsBarCode = 1"),
            {Session.CompanyCode, group, attachment});
    pExecSQL(
        QStringLiteral("UPDATE Clr.Tbl_DefineGroupObjectSpec SET Priority = ?, IsCompulsory = ?, "
                       "ControlStock = ?, IsBarCode = ?, AutoInc = ?, ValueSorting = ?, PrioritySort = ?, "
                       "ParameterSort = ? WHERE Company = ? AND AutoNumber = ?"),
        {r.priority, int(r.compulsory), int(r.controlStock), int(r.barcode), int(r.autoInc),
         int(r.valueSorting), r.prioritySort, int(r.parameterSort), Session.CompanyCode, attachment});
}

int fClrNextSpecialPriority(int group, int specType)
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(max(Priority), 0) + 1 FROM Clr.Tbl_DefineGroupObjectSpec "
                              "WHERE Company = ? AND RNGroup = ? AND SpecType = ?"),
               {Session.CompanyCode, group, specType})
        .toInt();
}

int fClrNextPrioritySort(int group)
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(max(PrioritySort), 0) + 1 FROM Clr.Tbl_DefineGroupObjectSpec "
                              "WHERE Company = ? AND RNGroup = ?"),
               {Session.CompanyCode, group})
        .toInt();
}

bool fClrSpecialAttached(int group, int specType, int special)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec WHERE Company = ? AND RNGroup = ? "
                       "AND SpecType = ? AND RNSpecial = ?"),
        {Session.CompanyCode, group, specType, special});
}

void pClrAttachSpecial(int group, int special, int priority, int specType, int codeLength)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, Priority, "
                       "SpecType, IsCompulsory, CodeLenght) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, group, special, priority, specType, specType == 1 ? 1 : 0, codeLength});
}

void pClrDetachSpecial(int group, int specType, int special)
{
    pExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DefaultValueSpecial WHERE Company = ? AND RNGroup = ? AND "
                            "RNSpecial = ?"),
             {Session.CompanyCode, group, special});
    pExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DefineGroupObjectSpec WHERE Company = ? AND RNGroup = ? AND "
                            "SpecType = ? AND RNSpecial = ?"),
             {Session.CompanyCode, group, specType, special});
}
