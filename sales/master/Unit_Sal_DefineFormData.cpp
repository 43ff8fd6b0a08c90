#include "master/Unit_Sal_DefineFormData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

int fSalFormUse(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_FormUse(?, ?)"), {Session.CompanyCode, recNo}).toInt();
}

QString fSalFormUseMessage(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_FormUseMessage(Sal.Fun_FormUse(?, ?))"),
                     {Session.CompanyCode, recNo});
}

bool fSalFormCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineForm WHERE Company = ? AND RecNo <> ?"
                                       " AND FormCode = ?"),
                        {Session.CompanyCode, recNo, code});
}

bool fSalFormNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineForm WHERE Company = ? AND RecNo <> ?"
                                       " AND FormName = ?"),
                        {Session.CompanyCode, recNo, name});
}

int fSalSaveForm(const SalForm &form)
{
    QSqlQuery saved =
        fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveDefineForm(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
                   {Session.CompanyCode, form.recNo, form.code, form.name, form.nameEn, form.active, form.special,
                    form.printFile1, form.printFile2, form.printFile3, form.version});
    return saved.next() ? saved.value(0).toInt() : 0;
}

void pSalDeleteForm(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteDefineForm(?, ?)"), {Session.CompanyCode, recNo});
}

QString fSalWarehouseKindName(int kind)
{
    return fSqlValue(QStringLiteral("SELECT NameKind FROM Tbl_Clr_SetupDocuments WHERE Company = ? AND IndexKind = ?"),
                     {Session.CompanyCode, kind});
}

SalFormSetupRow fSalFormSetupRow(int recNo)
{
    SalFormSetupRow read;
    read.version = fRecordVersion(QStringLiteral("sal.form"), {QString::number(recNo)});
    QSqlQuery form = fOpenQuery(QStringLiteral("SELECT * FROM Sal.Tbl_DefineForm WHERE Company = ? AND RecNo = ?"),
                                {Session.CompanyCode, recNo});
    if (form.next()) read.row = form.record();
    return read;
}

QList<SalFormCellarKind> fSalFormCellarKinds(int recNo)
{
    QList<SalFormCellarKind> kinds;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT c.RecNo, c.CodeKind, c.NameKind, EXISTS (SELECT 1 FROM Sal.Tbl_DetailForm d"
                       " WHERE d.Company = c.Company AND d.RefRecNo = ? AND d.RefCellarKind = c.RecNo)"
                       " FROM Tbl_Clr_DefineCellarKind c WHERE c.Company = ? ORDER BY c.CodeKind, c.RecNo"),
        {recNo, Session.CompanyCode});
    while (q.next())
        kinds.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toBool()});
    return kinds;
}

void pSalSaveFormSetup(int recNo, const QString &settings, const QList<int> &kinds, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveSetupForm(?, ?, ?::jsonb, ?::integer[], ?)"),
             {Session.CompanyCode, recNo, settings, fSqlIntArray(kinds), version});
}
