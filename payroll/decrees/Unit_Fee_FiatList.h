#pragma once

// The decree list " ليست حکم هاي کارگزينی" (vFieldForm 0, menu 667) or the draft list " ليست پیشنویس های
// حکم" (vFieldForm 1, menu 760): the company's persons, the chosen person's decrees or drafts, and the
// actions on them: new (668), edit (669), view, delete (670), approve a draft (771), print through the
// installation's template (design asks 772), and the group issue, group formula and group delete over the
// persons marked in the list. Every step is a server function that holds its right; the group runs are one
// statement each on a worker connection of their own under the waiting window, and every refused person
// is listed with its reason.
//
// «نمايش احکام :» (FiatShow) shows the person's latest decree by issue date (the default), those executed in
// the fiscal year or all; the draft list's «نمايش تاييد شده ها» keeps only persons with a draft and offers
// no new draft then, and its changes panel shows the current person's file values at the year's end that
// differ from the latest draft; a new draft's execution date is the earliest of them. A company without
// decree items is told «در سیستم هیچگونه آیتم حکمی تعریف نشده !» on a new decree or a group issue. The prints
// ("Rep_Fee_FiatList", print code 601, right 31; the standard contract "Rep_Fee_Contact"; the group print
// "Rep_Fee_PrintFiatGroup" of the marked persons' latest decrees) say «حکمی برای گزارشگیری وجود ندارد .»
// with nothing to print; «خروجي به» (right 30) exports the company's decrees, a column per decree item. The
// group issue's dates are checked against the fiscal year; each person's formula items (input kinds 6 and
// 11) are recomputed for the execution date from the latest decree's amounts by Unit_Fee_FiatAmounts. The
// group formula is parsed by the one evaluator with the usual precedence; only P<code>, numbers, + - * /
// and parentheses pass, anything else is refused before any SQL, and only the values reach the server.

#include "data/DataSet.h"
#include "forms/Unit_ListPrint.h"

#include <QDialog>
#include <QJsonArray>
#include <QStringList>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TForm_Fee_DefineFiat;

class TForm_Fee_FiatList : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int vFieldForm MEMBER vFieldForm)

public:
    explicit TForm_Fee_FiatList(QWidget *parent = nullptr);
    ~TForm_Fee_FiatList() override;

    int vFieldForm = 0; // 1: drafts

    DataSet *ADO_DefinePersonelOnly;
    DataSet *ADO_DefineFiat;
    DataSet *ADO_Print;
    // Draft list only: the current person's file values that differ from its latest draft.
    DataSet *ADO_FiatModification;
    TMyDBGrid *MyDBGrid_Modifications;
    TMyDBGrid *MyDBGrid_PersonelList;
    TMyDBGrid *MyDBGrid_List;
    QComboBox *ComboBox_Filter;
    // «نمايش احکام :»: every decree, those executed in the fiscal year, or each person's latest (the
    // default); «نمايش تاييد شده ها» (drafts only): only persons that have a draft.
    QComboBox *ComboBox_Fiat;
    QCheckBox *cbViewApplied;
    // «نوع بیمه :», «نوع استخدامي :», «مرکز هزینه :» of the persons' latest decree; «همه احکام» clears them.
    QComboBox *DBLookup_Insurance;
    QComboBox *DBLookup_Employee;
    QComboBox *DBLookup_Costcenter;
    QCheckBox *cbAllFiat;
    QAction *cbViewAppliedAction = nullptr;
    TForm_Fee_DefineFiat *Form_DefineFiat;
    QAction *AclNew;
    QAction *AclEdit;
    QAction *AclView;
    QAction *AclDelete;
    QAction *AclOkFiat;
    QAction *AclGroupIssue;
    QAction *AclGroupFormula;
    QAction *AclGroupDelete;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclExit;
    // The company's decrees for the export: one column per decree item ("P" and its code), then SumFiats.
    DataSet *ADO_Export;
    TMyDBGrid *MyDBGrid_Export;

    bool fDraft() const { return vFieldForm == 1; }
    // The persons' list set for the list, the filter and the approved-only box.
    void pSetPersons();
    // A decree needs decree items; without any the company is told so.
    bool fHasDecreeItems() const;
    // The persons marked in the list (the current one when none is marked).
    QStringList fMarkedPersons() const;
    // The group runs over the persons given; true when every person went through (the refused ones are
    // shown with their reasons).
    bool fGroupIssue(const QStringList &persons, const QString &exportDate, const QString &executeDate,
                     const QString &expDate);
    bool fGroupFormula(const QStringList &persons, const QString &item, const QString &formulaText);
    bool fGroupDelete(const QStringList &persons);
    // Reads the current person's decrees again.
    void pReadFiats();
    enum class FiatPrint
    {
        Decree,
        Contract,
        Group
    };
    // The decree shown ("Rep_Fee_FiatList"), its standard contract ("Rep_Fee_Contact"), or the latest
    // decree of each marked person ("Rep_Fee_PrintFiatGroup"), through the installation's templates.
    void pPrint(ListPrint kind, FiatPrint layout = FiatPrint::Decree);
    // Reads the export's rows and columns: the persons of the list's choice (all, active, left).
    void pFillExport();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pOpenFiat(int mode); // 0 view, 1 new, 2 edit
    void pDeleteFiat();
    void pApprove();
    void pLock();
    void pReadModifications(const QString &person);
    std::optional<QJsonArray> fGroupAmounts(const QStringList &persons, const QString &executeDate);
    bool fShowRefused(const std::vector<QVariantList> &rows, const QString &done);
    void pAskGroupIssue();
    void pAskGroupFormula();
};
