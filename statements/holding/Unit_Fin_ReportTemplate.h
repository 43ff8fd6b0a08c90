#pragma once

// The trees of statement lines: the holding's statement template (" ساختار صورت مالي", rights 5019-5021),
// the cash-flow classification (the same editor over dbo.Tbl_Cash_ReportTemplate, whose data reference is
// one of sixteen cash categories), and a statement's own copy of the template, its items (Part of the
// statement, only edited: TForm_Fin_ReportItems). A node is a sheet, heading, account line, note or other
// line, read from its columns; the server keeps the tree, the notes under notes and the data references
// free of cycles (Fin.Trg_Fin_ReportTemplate).

#include "forms/FormBase.h"

#include "data/DataSet.h"
#include "holding/Unit_Fin_ReportTemplateData.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabBar;
class QToolBar;
class QTreeView;
class TMyEdit;
class TreeModel;

// The template's record rights, the items' edit and delete, their delete-all and copy from the template;
// the amounts typed by hand.
static constexpr int RightTemplateNew = 5019;
static constexpr int RightTemplateEdit = 5020;
static constexpr int RightTemplateDelete = 5021;
static constexpr int RightItemsEdit = 5066;
static constexpr int RightItemsDelete = 5067;
static constexpr int RightItemsFromTemplate = 5068;
static constexpr int RightStatementData = 5030;

class TForm_Fin_ReportTemplate : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fin_ReportTemplate(FinTreeKind kind = FinTreeKind::Template, int report = 0,
                                      QWidget *parent = nullptr);
    static void ShowForm();

    FinTreeKind vKind;
    int vLocalReportID;
    int vRecNo = 0;
    int vParentReportRecNo = 0;
    int vRefData = 0;
    bool vLockBox = false;
    DataSet ADO_ReportItems;
    TreeModel *Model;
    QTreeView *Tree;
    QToolBar *ToolBar;
    QTabBar *cxPageControl_Types;
    QComboBox *ComboBox_Parent;
    TMyEdit *MyEdit_Title;
    QCheckBox *CheckBox_TitleVisible;
    QSpinBox *SpinBox_ListOrder;
    QCheckBox *CheckBox_HasManualData;
    QCheckBox *CheckBox_RefData;
    QComboBox *ComboBox_RefData;
    QCheckBox *CheckBox_SummaryType;
    TMyEdit *MyEdit_SummaryTitle;
    QCheckBox *CheckBox_SummaryTitleVisible;
    QCheckBox *CheckBox_HasSummaryUnderline;
    QComboBox *ComboBox_isNegative;
    QComboBox *ComboBox_PrevIsNegative;
    QCheckBox *CheckBox_Active;

    // The nodes as the print shows them, in tree order (Rep_Fin_ReportTemplate, the same for the three
    // trees): each title indented by its level, its order, sign, total and hand entry.
    DataSet ADO_Print;
    QList<QAction *> vPrintActions;
    void pReadPrintRows();

    // The kind of a node from its columns.
    static TemplateNodeKind fKindOf(const QVariant &parent, bool manual, bool note, bool parentNote,
                                    int summary);
    void pSetKindTab(TemplateNodeKind kind);
    void pReadTree();

protected:
    QString vTable;
    FinTree vTree;
    QString vKeyField; // RecNo, or the items' RefTemplate (their parents and references are template keys)

    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pReadList() override;
    QVariantList fSavedKey() const override;
    void pApplyLock();

private:
    QFormLayout *vFieldsForm = nullptr;
    void pFillChoosers();
    static QVariant fSign(const QComboBox *box);
    static void pShowSign(QComboBox *box, const QVariant &value);
    bool fParentIsNote(int parent) const;
    int vSavedKey = 0;
};

class TForm_Fin_ReportItems : public TForm_Fin_ReportTemplate
{
    Q_OBJECT

public:
    TForm_Fin_ReportItems(int ReportID, const QString &ReportName, int recno, QWidget *parent = nullptr);
    static void ShowForm(int ReportID, const QString &ReportName, int recno);

    QAction *AclDeleteAll;
    QAction *AclDefault;
    QAction *AclReportData;

    void AclDeleteAllExecute();
    void AclDefaultExecute();
};
