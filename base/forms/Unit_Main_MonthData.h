#pragma once

// The month window: the twelve solar months as rows, joined by the caller to its own data, edited in a grid
// with running totals of up to four columns. The window works on a temporary table of the main connection,
// "TepMonth<company>_<user>", which the caller reads after the window closes; it changes nothing else.

#include "forms/FormBase.h"

#include <QPointer>
#include <array>

class DataSet;
class QLabel;
class TMyDBGrid;

class TForm_Main_MonthData : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_MonthData(QWidget *owner = nullptr);
    ~TForm_Main_MonthData() override;

    // The temporary table of the session's company and user.
    static QString fTableName();

    // With a TableName, builds the temporary table: the month rows T1 (Company, Code, NAME) with
    // FeildName's columns, then TableName (the caller's join on T1), the company condition and SQLText;
    // the "?" of those texts take values. A failure of the build reaches the caller as SqlError. CalcFields
    // is an assignment list run on the table after each edited row. The window goes to (mLeft, mTop)
    // unless both are 0. Title is not used.
    void FormInit(const QString &TableName, const QString &FeildName, const QString &Title,
                  const QString &SQLText, const QString &CalcFields, int mTop, int mLeft,
                  bool ShowExportExecl, const QVariantList &values = {});
    void ColumnClear();
    // A column of the grid; the second to fifth column show their total under the grid. Kind, EditMode
    // and Lenght are not used.
    void ColumnAdd(const QString &FieldName, const QString &FieldCaption, const QString &Width,
                   const QString &Kind, const QString &EditMode, const QString &Lenght,
                   const QString &vGuideSort, bool FieldReadOnly);
    void ConfigForm(int Width);

    // "Rec" shows the budget's sale-recovery frame above the grid.
    QString vFormName;
    QString vCalcFields;

    TMyDBGrid *MyDBGrid_MonthData;
    DataSet *ADO_MonthData;
    std::array<QLabel *, 4> StaticText{};
    QWidget *Panel_Top;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QPointer<QWidget> Frame_Bud_SaleRecovery;

protected:
    void showEvent(QShowEvent *event) override;
    // The rows through the template "Rep_Main_DefineShiftWork": the printer, the preview, the designer.
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();

private:
    void pShowTotals();
    void pStateChanged();
    void pApplyCalcFields(const QVariant &code);

    int vColumnCount = 0;
    bool vEditing = false;
};
