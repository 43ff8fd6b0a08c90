#pragma once

// The posting window of warehouse documents: builds the voucher lines of the documents chosen in its
// caller (or of chosen price rows of one document) on the server, which holds their stock-card rows against
// other runs; shows the grouped lines with their accounts, amounts and errors, lets the user add a
// complementary description to a line and regroup by the options, and sends them as one voucher. The hold
// is released when the window closes.

#include "posting/Unit_Clr_PostingData.h"

#include <QDialog>
#include <QList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_Accounting : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_Accounting(QWidget *parent = nullptr);
    ~TForm_Clr_Accounting() override;

    // Documents mode: the documents in selection order and the date of the caller's current document (the
    // earliest voucher date, and its default).
    void pConfigue(const QList<int> &documents, const QString &documentDate);
    // Price-rows mode: chosen stock-card rows of one document, with the pricing date of the current one.
    void pConfigueDetail(int document, const QList<int> &cardex, const QString &documentDate);
    // True once a voucher was issued while the window was open.
    bool fSendDocument() const { return vSendDocument; }
    // The build; false (the user told) when the run cannot go on.
    bool pBuild();

    void AclAccountingExecute();
    void AclRefreshExecute();
    // The complementary description typed below the list into the current line.
    void AclCompleteDesExecute();
    // A standard description of the warehouse chosen into the current line's complementary description.
    void pDes();
    // The complementary description of the line before into the current one (F4).
    void AclCopyColumnExecute();

    DataSet *CADO_Accounting = nullptr;
    TMyDBGrid *MyDBGrid_ListDetail = nullptr;
    QComboBox *DBLookup_Arm = nullptr;
    TMyEdit *MyEdit_DocumentDes = nullptr;
    TMyEdit *MyEdit_DocumentDate = nullptr;
    TMyEdit *MyEdit_CompleteDes = nullptr;
    QCheckBox *CheckBox_Selected = nullptr;
    QCheckBox *CheckBox_Sort = nullptr;
    QCheckBox *CheckBox_Inv1 = nullptr;
    QCheckBox *CheckBox_Inv2 = nullptr;
    QCheckBox *CheckBox_Inv3 = nullptr;
    QCheckBox *CheckBox_Tax = nullptr;
    QCheckBox *CheckBox_Toll = nullptr;
    QCheckBox *CheckBox_Cost = nullptr;
    QCheckBox *CheckBox_Formal1 = nullptr;
    QLabel *Label_Des = nullptr;
    QLabel *Label_Totals = nullptr;
    QPushButton *BitBtn_Refresh = nullptr;
    QPushButton *BitBtn_Accounting = nullptr;
    QPushButton *BitBtn_CompleteDes = nullptr;
    QPushButton *BitBtn_Des = nullptr;
    // The current line's names: group, Kol, account, detail account, cost centre, project, and the routes
    // of its detail-account, cost-centre and project groups.
    QList<QLabel *> Label_Names;
    int SAdvertNO = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    // The run's server calls; a module posting its own documents through this window gives its own.
    virtual PostingTotals fBuildLines(const PostingOptions &options);
    virtual int fSendLines(const QString &date, const QString &des, int arm, bool sort, bool selected);
    virtual void pReleaseLines();
    const QList<int> &fDocuments() const { return vDocuments; }
    const QList<int> &fCardex() const { return vCardex; }

private:
    void pOpenList();
    void pShowCurrent();
    void pSetCompleteDes(const QString &text);
    // The first error of the voucher date, or empty.
    QString fErrorValue() const;

    QList<int> vDocuments;
    QList<int> vCardex;
    QString vDocumentDate;
    bool vSendDocument = false;
    bool vBuilt = false;
};

void pRegisterPostingForms();
