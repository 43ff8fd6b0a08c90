#pragma once

// The window of every operation on a guarantee letter: one letter per document, one window configured per
// document kind (ExrWarrantyKind). The document page holds the header (party, bank account or cash box) and
// the letter; the list page the kind's documents of the fiscal year that the user may see. A letter given or
// received is typed in; a later operation takes a letter its server list offers (Exr.Fun_WarrantyCandidates)
// and shows it as the server keeps it. Saved and deleted by the treasury's one save, which holds every rule
// of the kind, writes the articles and moves the bank account's kept balance in the same transaction.

#include "core/Unit_Exr_Main.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TMyDBGrid;
class TMyEdit;
class TForm_Exr_Usance;

struct ExrWarrantyKind
{
    int IndexDocument = 0;
    QString objectName;
    QString caption;
    // Rights: new, edit, delete; the articles' (0: the button always shown).
    int rightNew = 0;
    int rightArticles = 0;
    // The letter is given (220 to 222, 229) or received (225 to 228).
    bool given = true;
    // The letter is typed in (giving and receiving), else chosen from the letters still open to the kind.
    bool typed = false;
    // The header names a bank account (given through, cashed into), a cash box (a received letter's), the
    // issuing bank and currency (receiving), a party (all but the due), a project (giving).
    bool account = false;
    bool cash = false;
    bool bank = false;
    bool party = true;
    bool project = false;
    // The letter changes its expiry or amount (extensions); its blocked deposit too (given letters).
    bool extension = false;
    // The due-date list of letters the window shows (0: none).
    int usanceList = 0;
    QString partyCaption = QStringLiteral("دريافت کننده :");
    QString letterCaption = QStringLiteral("اطلاعات ضمانت نامه");
    QString printTemplate;
    // The list's columns (field, title).
    QList<std::pair<QString, QString>> listColumns;
};

ExrWarrantyKind fExrWarrantyKind(int document);

class TForm_Exr_Warranty : public TFormBase, public TExrPrintSource
{
    Q_OBJECT

public:
    explicit TForm_Exr_Warranty(QWidget *parent = nullptr);
    ~TForm_Exr_Warranty() override;

    // Lays the window out for the kind and opens its list on an empty document; false (the user told) when
    // the list cannot be read.
    bool pManageForm(const ExrWarrantyKind &kind);

    ExrWarrantyKind vKind;
    int vRecNo = 0;
    bool vAutoNumber = true;
    int vRNCash = 0;
    int vRNPersona = 0;
    int vRNCompany = 0;
    int vRNGroupFormal = 0;
    int vRNAccountBank = 0;
    int vRNGroupAccount = 0;
    int vRNBank = 0;
    QVariant vRNValuta;
    int vRNProject = 0;
    int vRNGroupProject = 0;
    QVariant vWarrantyKindId;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_AdvertNo;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *StaticText_DocumentState;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Cashier;
    QLabel *Label_Cashier;
    QWidget *Panel_Cash;
    TMyEdit *MyEdit_CodeCash;
    TMyEdit *MyEdit_NameCash;
    QToolButton *BitBtn_SelectCash;
    QWidget *Panel_Account;
    TMyEdit *MyEdit_CodeAccount;
    TMyEdit *MyEdit_NameAccount;
    TMyEdit *MyEdit_NameValuta1;
    TMyEdit *MyEdit_Stock;
    QToolButton *BitBtn_SelectAccount;
    QWidget *Panel_Bank;
    TMyEdit *MyEdit_NameBank;
    QToolButton *BitBtn_SelectBank;
    TMyEdit *MyEdit_NameValuta;
    QToolButton *BitBtn_SelectValuta;
    QWidget *Panel_Formal;
    QLabel *Label_Formal;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QToolButton *BitBtn_SelectFormal;
    QWidget *Panel_Project;
    TMyEdit *MyEdit_CodeProject;
    TMyEdit *MyEdit_NameProject;
    QToolButton *BitBtn_SelectProject;
    TMyEdit *MyEdit_Kind;
    QToolButton *BitBtnSelectFormal;
    QGroupBox *GroupBox_Warranty;
    TMyEdit *MyEdit_WarrantyNo;
    QToolButton *BitBtn_SelectWaranty;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_Num;
    TMyEdit *MyEdit_RateValuta;
    TMyEdit *MyEdit_Rial;
    QLabel *Label_Block;
    QLabel *Label_PriceBlock;
    TMyEdit *MyEdit_CentBlock;
    TMyEdit *MyEdit_PriceBlock;
    QGroupBox *GroupBox_Change;
    QCheckBox *CheckBox_Date;
    TMyEdit *MyEdit_DateNew;
    QCheckBox *CheckBox_Price;
    QRadioButton *RadioButton_Add;
    QRadioButton *RadioButton_Deduct;
    TMyEdit *MyEdit_NumNew;
    QLabel *Label_PriceBlockNew;
    TMyEdit *MyEdit_PriceBlockNew;
    TMyEdit *MyEdit_Des;
    TMyDBGrid *MyDBGrid_ListDocument;
    QAction *AclAccounting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclListWarranty;

    DataSet ADO_Head;

    // The header's choices by their keys (0 clears them).
    void pSetCash(int recNo);
    void pSetAccount(int recNo);
    void pSetFormal(int recNo);
    void pSetBank(int recNo);
    void pSetValuta(const QVariant &recNo);
    void pSetProject(int recNo);
    void pSetWarrantyKind(const QVariant &id);
    // The letter of the number chosen, as its list offers it to this document (a follow-up), or for a stored
    // document (offered false) as it stood without it; false when there is none, the letter block emptied.
    bool fLoadWarranty(const QString &number, bool offered = true);
    // The letters still open to the kind for the header's party, account or box, as a call with its values.
    std::pair<QString, QVariantList> fCandidatesCall() const;
    // The pickers.
    void AclSelectCashExecute();
    void AclSelectAccountExecute();
    void AclSelectFormalExecute();
    void AclSelectBankExecute();
    void AclSelectValutaExecute();
    void AclSelectProjectExecute();
    void AclSelectKindExecute();
    void AclSelectWarrantyExecute();
    void AclAccountingExecute();
    void AclExportToExecute();
    void AclListWarrantyExecute();
    // The document shown previewed (2) or its template designed (3).
    void pPrint(int mode);
    QVariantMap fPrintValues() const override;
    // The rial amount and the blocked amount from the amount, rate and percentage.
    void pComputeAmounts();

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    bool fInUse() override;
    QVariantList fSavedKey() const override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    void AclOkExecute() override;
    void closeEvent(QCloseEvent *event) override;
    // Entering a field of the letter before what it needs first: the user is told and taken there.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pManageLock();
    void pClearWarranty();
    void pReleaseLock();
    void pRunPicker(const std::function<void()> &picker);
    int vLockedRecNo = 0;
    int vBaseValuta = 0;
    QString vHeadSql;
    QVariantList vHeadValues;
};
