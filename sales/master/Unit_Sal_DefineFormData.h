#pragma once

// The data layer of the sale forms (TForm_Sal_DefineForm) and their structure (TForm_Sal_SetupForm). The rules
// are the server's: Sal.SP_SaveDefineForm, Sal.SP_SaveSetupForm and Sal.SP_DeleteDefineForm check the rights
// and the record version (sal.form), Sal.Trg_Sal_DefineForm_InUse keeps a form in use. Every call throws
// SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

// What names the form (Sal.Fun_FormUse): 0 nothing; 0 also when the check could not be made.
int fSalFormUse(int recNo);
// The refusal of a delete of a form in use (Sal.Fun_FormUseMessage), empty when the form is free or the check
// could not be made.
QString fSalFormUseMessage(int recNo);
// True when another form (RecNo other than recNo) has the code, the title; and when the check could not be
// made.
bool fSalFormCodeHeld(const QString &code, int recNo);
bool fSalFormNameHeld(const QString &name, int recNo);
struct SalForm
{
    int recNo = 0; // 0 for a new form
    QString code, name, nameEn;
    bool active = true;
    int special = 1; // IndexSpecial
    QString printFile1, printFile2, printFile3;
    QVariant version;
};
// The saved form's RecNo (0 when the server gave none).
int fSalSaveForm(const SalForm &form);
void pSalDeleteForm(int recNo);
// The warehouse documents' title of a warehouse kind (Tbl_Clr_SetupDocuments), empty when none or unread.
QString fSalWarehouseKindName(int kind);

// The form's row for its structure window and the version (sal.form) read before it; the row is empty when
// there is no such form.
struct SalFormSetupRow
{
    QVariant version;
    QSqlRecord row;
};
SalFormSetupRow fSalFormSetupRow(int recNo);
// The company's warehouse kinds, each with whether the form takes it.
struct SalFormCellarKind
{
    QVariant recNo;
    QString code, name;
    bool chosen = false;
};
QList<SalFormCellarKind> fSalFormCellarKinds(int recNo);
// settings: the structure's columns as Sal.SP_SaveSetupForm reads them (a JSON object).
void pSalSaveFormSetup(int recNo, const QString &settings, const QList<int> &kinds, const QVariant &version);
