#pragma once

// The barcodes of one item, each in one of its two units with a priority. A barcode is unique in the
// company and a priority in its item and unit (the server's indexes decide); barcodes go to and come from
// Excel in the layout of the export, every refused row of an import reported with its reason.

#include "Unit_Clr_ListForm.h"

class QComboBox;
class TMyEdit;

class TForm_Clr_ObjectBarCode : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_ObjectBarCode(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_NameObject;
    QComboBox *ComboBox_Scruple;
    TMyEdit *MyEdit_BarCode;
    TMyEdit *MyEdit_Priority;
    TMyEdit *MyEdit_DefaultValue;
    QAction *AclExportExcel;
    QAction *AclImportExcel;
    QAction *AclDeleteSelected;

    // The item whose barcodes the window shows.
    void pManageForm(int rnObject);
    // Writes the list to the workbook; false with the reason.
    bool fExportExcel(const QString &path, QString &error);
    // Reads barcodes from a workbook of the export's layout; the text of the refused rows, one per line.
    // Rows read is set to the rows that had a barcode.
    QString fImportExcel(const QString &path, int &rowsRead);
    void AclExportExcelExecute();
    void AclImportExcelExecute();
    // Deletes the selected barcodes in their order after one question; the first one documents name stops
    // there (told), a refused delete is told and the rest go on.
    void AclDeleteSelectedExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    // The refusal of a barcode for the item and unit, empty when it may be stored.
    // Whether documents name the barcode (told).
    bool fBarcodeInUse(int recNo);
    QString fRefusal(int rnObject, int rnScruple, const QString &barcode, int priority, int recNo) const;
    int fPriority(int rnObject) const;
    int vRefObject = 0;
    int vRecNo = 0;
    int vMainUnit = 0;
    int vSecondUnit = 0;
};
