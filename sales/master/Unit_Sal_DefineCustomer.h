#pragma once

// The customers of the company: persons and companies of the chart declared customers, with their sales
// data. The list reads on demand (the first screen at once); the advanced search goes to the server as a
// condition with bound values. The server holds the rights (new 3011, edit 3012, delete 3013), the code's
// form per kind, a customer in use keeping its code and detail account, and the delete of a used one; a new
// customer and the copy of its account's address data are one transaction.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_Main_Filter.h"
#include "master/Unit_Sal_DefineCustomerData.h"

#include <QList>
#include <QPointer>

class QCheckBox;
class QComboBox;
class TForm_Sal_BaseInfo;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_DefineCustomer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineCustomer(QWidget *parent = nullptr);
    ~TForm_Sal_DefineCustomer() override;

    DataSet *ADO_DefineCustomer;
    TMyDBGrid *MyDBGrid_DefineCustomer;
    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    TMyEdit *MyEdit_CustomerNameEN;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_EconomicCode;
    QComboBox *ComboBox_Credit;
    QComboBox *ComboBox_Owner;
    QComboBox *ComboBox_State;
    QComboBox *ComboBox_Kind;
    QComboBox *ComboBox_Class;
    QCheckBox *CheckBox_Active;
    QAction *AclSelectFormal;
    QAction *AclImportFromCompanyAndPersona;
    QAction *AclFilter;
    QAction *AclBaseInfo;
    QAction *AclCreditCustomer;
    QAction *AclExportTo;
    QAction *AclGroup;
    QAction *AclAddSellers;
    QAction *AclAttach;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportData = nullptr;
    QAction *AclImportData = nullptr;
    // The advanced search, made once; its OK reads the list again with its condition.
    TForm_Main_Filter *Form_Filter = nullptr;

    // Reads the list again with the condition (empty: every customer), on the first screen.
    bool CADO_DefineCustomer(const FilterClause &filter = {});
    // The detail account chosen for the customer being entered: its code, names, kind and identifiers.
    // The newest customer's key (0 none), and what a picker closed without a choice left made meanwhile.
    int fLastCustomer();
    void pShowCustomersMadeMeanwhile(int before);
    void pTakeFormal(int recNo);
    // Makes customers of the accounts in one transaction; the accounts passed over, each with its reason.
    // The list then stands on the last customer made. Throws SqlError when the whole run failed.
    QList<CustomerRefusal> fCreateCustomers(const QList<int> &formals);
    // The bulk creation after the picker: makes the customers and tells what was made and every account
    // passed over; with no account chosen it says nothing was made.
    void pImportFormals(const QList<int> &formals);
    // The export's rows: one per customer and supplementary row, under the list's condition.
    QString fSqlExport(QVariantList &values) const;
    // The Excel export of the list (right 30).
    void AclExportToExecute();
    // Print (1), preview (2) or design (3) of the export's rows through "Rep_Sal_DefineCustomer" (right 31).
    void pConfPrint(int mode);
    // Links every active sale agent to each chosen customer (Sal.SP_SellerCustomer); a customer the server
    // refuses is told and the rest go on. The number linked.
    int fAddSellers();
    // The advanced search, made at the first use.
    TForm_Main_Filter &fFilterDialog();

    int vRecNo = 0;
    int vStateFormal = 0;
    int vRefFormal = 0;
    bool vLockNational = false;
    bool vLockEconomic = false;
    bool vInUse = false;

protected:
    // Browse mode; customers are made and deleted only in the primary company.
    void AclSearchExecute() override;
    void AclDeleteExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    void pSelectFormalExecute();
    void pImportExecute();
    void pFilterExecute();
    void pBaseInfoExecute();
    void pCreditCustomerExecute();
    // The identifiers of the linked account and their locks: a person's national code and a company's
    // codes are locked when the account has them. With keepOpen an open box keeps a value it holds (an
    // edit, whose save takes the account's locked identifiers as they stand then).
    void pFetchInfo(bool keepOpen = false);
    void pLockIdentifiers();
    void pCodeCustomerLen();

    FilterClause vFilter;
    int vSavedRecNo = 0;
    QPointer<TForm_Sal_BaseInfo> Form_InfoCustomer;
};

void pRegisterSalCustomerForms();
