#pragma once

// The data dictionary's tables: a Persian title and an owning module for each catalogued table or view.
// Opening needs right 11101, changing the catalogue right 11102.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

namespace DataDictionary {
inline constexpr int RightView = 11101;
inline constexpr int RightChange = 11102;
// The next record number of a catalogue key (from 50000 up), taken under a lock that lasts to the end of
// the saving transaction, so two users never compute the same number.
int fRecNo(const QString &vTableName, const QString &vFieldName);
// True (the standard messages shown) when the user lacks the right.
bool fDenied(int right);
} // namespace DataDictionary

// The catalogue windows' shared flow: every change needs RightChange, a row that others hang on (fInUse)
// is neither edited nor deleted, and the list is read again after a save or delete.
class TForm_Rpt_Catalog : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rpt_Catalog(QWidget *parent = nullptr);
    // Reads the list again.
    virtual void CADO_CatalogTables() = 0;

protected:
    void pReadList() override { CADO_CatalogTables(); }
};

class TForm_Rpt_CatalogTables : public TForm_Rpt_Catalog
{
    Q_OBJECT

public:
    explicit TForm_Rpt_CatalogTables(QWidget *parent = nullptr);
    ~TForm_Rpt_CatalogTables() override;
    int exec() override;

    DataSet *ADO_CatalogTables;
    DataSet *ADO_TableDocument;
    TMyEdit *MyEdit_OwnerNameEN;
    TMyEdit *MyEdit_OwnerNameFA;
    QComboBox *ComboBox_TableNameEN;
    TMyEdit *MyEdit_TableNameFA;
    TMyDBGrid *MyDBGrid_ListCatalogTables;
    QAction *AclCatalogColumns;
    int vRecNo = 0;

    // The candidate tables, with vTableName (the current entry's) still offered.
    void pAddTable(const QString &vTableName);
    QString fSplitTableName(const QString &vAction) const;
    void AclCatalogColumnsExecute();
    void CADO_CatalogTables() override;
    // The owner fields from the chosen table's name.
    void pSetOwner(const QString &table);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override { return {vRecNo}; }
    // True (told) when columns of the table are catalogued.
    bool fInUse() override;
};
