#pragma once

// The data dictionary's columns of one catalogued table: Persian title, order and search basis. Search
// bases 5 and 6 take coded values, 7 a show list ("اطلاعات تکميلي").

#include "session/Unit_Rpt_CatalogTables.h"

class TForm_Rpt_CatalogColumns : public TForm_Rpt_Catalog
{
    Q_OBJECT

public:
    explicit TForm_Rpt_CatalogColumns(QWidget *parent = nullptr);
    ~TForm_Rpt_CatalogColumns() override;
    int exec() override;

    // The names of the search bases, by their value 0 to 11.
    static const QStringList FilterNames;

    DataSet *ADO_CatalogColumns;
    QComboBox *ComboBox_ColumnNameEN;
    TMyEdit *MyEdit_ColumnNameFA;
    QComboBox *ComboBox_Filter;
    TMyDBGrid *MyDBGrid_ListCatalogColumns;
    QAction *AclInfoComplete;
    int vRefRecNo = 0;
    int vDRecNo = 0;
    QString vTableSchema;
    QString vTableName;

    void pManagerForm(int vRecNo, const QString &vSchema, const QString &vTable);
    void pAddColumn(int vRefColumn);
    int fOrdinal();
    void AclInfoCompleteExecute();
    void CADO_CatalogTables() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override { return {vDRecNo}; }
    // True (told) when the column has a show list or coded values.
    bool fInUse() override;
};
