#include "formulas/Unit_Clr_AutoDocument.h"
#include "formulas/Unit_Clr_AutoDocumentData.h"

#include "Unit_Clr_Functions.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "formulas/Unit_Clr_DefineAutoDoc.h"
#include "formulas/Unit_Clr_FormulaData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

namespace {
enum Column
{
    colRow,
    colCode,
    colName,
    colScruple,
    colQty,
    colFormula,
    colCount
};

QString fStateText(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral("موقت");
    case 2:
        return QStringLiteral("تایید");
    case 3:
        return QStringLiteral("قیمت گذاری");
    case 4:
        return QStringLiteral("سند تکمیل نشده");
    case 5:
        return QStringLiteral("سند حسابداری");
    }
    return {};
}
} // namespace

TForm_Clr_AutoDocument::TForm_Clr_AutoDocument(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_AutoDocument"));
    setWindowTitle(QStringLiteral("صدور اسناد اتوماتيک"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Document = new QComboBox(this);
    PageControl_Status = new QTabBar(this);
    PageControl_Status->addTab(QStringLiteral("اسناد صادر شده"));
    PageControl_Status->addTab(QStringLiteral("اسناد صادر نشده"));
    ADO_HeadDocument = new DataSet(this);
    MyDBGrid_ListDocument = fListGrid(ADO_HeadDocument,
                                      {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("State"), QStringLiteral("وضعيت")},
                                       {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                       {QStringLiteral("NameCellar"), QStringLiteral("انبار")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("طرف مقابل")},
                                       {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز مسئوليت")},
                                       {QStringLiteral("NameProject"), QStringLiteral("فعالیت")},
                                       {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")}},
                                      this);
    MyDBGrid_ListDocument->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_Base = new QTableWidget(0, colCount, this);
    MyDBGrid_Base->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("کد کالا"),
                                              QStringLiteral("نام کالا"), QStringLiteral("واحد سنجش"),
                                              QStringLiteral("مقدار"), QStringLiteral("شماره فرمول")});
    MyDBGrid_Base->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    MyDBGrid_Base->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Panel_Document = new QGroupBox(this);
    auto *header = new QFormLayout(Panel_Document);
    MyEdit_CodeCellar = new QComboBox(Panel_Document);
    MyEdit_CodeFormal = new QLineEdit(Panel_Document);
    MyEdit_CodeCostCenter = new QLineEdit(Panel_Document);
    MyEdit_CodeProject = new QLineEdit(Panel_Document);
    MyEdit_DocumentDate = new QLineEdit(Panel_Document);
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99"));
    Label_DocumentNo = new QLabel(Panel_Document);
    const auto picked = [this](QLineEdit *edit, const std::function<QString()> &pick) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        auto *button = new QToolButton(Panel_Document);
        button->setText(QStringLiteral("..."));
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [edit, pick] {
            if (edit->isReadOnly()) return;
            const QString code = pick();
            if (!code.isEmpty()) edit->setText(code);
        });
        return row;
    };
    header->addRow(QStringLiteral("انبار :"), MyEdit_CodeCellar);
    header->addRow(QStringLiteral("طرف مقابل :"), picked(MyEdit_CodeFormal, [this] {
                       const auto found = RqstPickers::fPickFormal(this, QStringLiteral("CodeFormal"),
                                                                   QStringLiteral("1,2,3,4,5,9"));
                       return found ? found->code : QString();
                   }));
    header->addRow(QStringLiteral("مرکز مسئولیت :"),
                   picked(MyEdit_CodeCostCenter, [this] { return RqstPickers::fPickCostCenter(this); }));
    header->addRow(QStringLiteral("فعالیت :"),
                   picked(MyEdit_CodeProject, [this] { return RqstPickers::fPickProject(this); }));
    header->addRow(QStringLiteral("تاریخ سند :"), MyEdit_DocumentDate);
    header->addRow(QStringLiteral("شماره سند :"), Label_DocumentNo);
    auto *issue = new QPushButton(QStringLiteral("صدور سند"), Panel_Document);
    header->addRow(issue);
    Panel_Document->hide();

    ButtonIssue = new QPushButton(this);
    AclOk = new QAction(QStringLiteral("صدور سند"), this);
    AclOk->setShortcut(QKeySequence(Qt::Key_F2));
    addAction(AclOk);
    connect(AclOk, &QAction::triggered, this, [this] { AclOkExecute(); });
    connect(issue, &QPushButton::clicked, AclOk, &QAction::trigger);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(AclExit);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    connect(ButtonIssue, &QPushButton::clicked, this, [this] {
        Panel_Document->show();
        MyDBGrid_Base->hide();
        if (!vSetting.cellar) MyEdit_CodeCellar->setCurrentIndex(-1);
    });

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("انتخاب فرم :"), this));
    top->addWidget(ComboBox_Document, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl_Status);
    layout->addWidget(MyDBGrid_ListDocument, 2);
    layout->addWidget(ButtonIssue, 0, Qt::AlignLeft);
    rbBase = new QRadioButton(this);
    rbBase->setObjectName(QStringLiteral("rbBase"));
    rbIssued = new QRadioButton(this);
    rbIssued->setObjectName(QStringLiteral("rbIssued"));
    auto *shown = new QHBoxLayout;
    shown->addWidget(rbBase);
    shown->addWidget(rbIssued);
    shown->addStretch(1);
    layout->addLayout(shown);
    layout->addWidget(MyDBGrid_Base, 2);
    layout->addWidget(Panel_Document);
    resize(980, 660);

    vSettings = AutoDocumentData::fSettings();
    for (const Setting &s : std::as_const(vSettings))
        ComboBox_Document->addItem(s.autoName + QStringLiteral(" بر مبنای ") + s.baseName + u'(' +
                                   fAutoDocFormulaText(s.indexFormula) + u')');
    AclFilter = new QAction(QStringLiteral("جستجوي پيشرفته"), this);
    addAction(AclFilter);
    connect(AclFilter, &QAction::triggered, this, [this] { AclFilterExecute(); });
    auto *filterButton = new QToolButton(this);
    filterButton->setDefaultAction(AclFilter);
    top->addWidget(filterButton);
    connect(ComboBox_Document, &QComboBox::currentIndexChanged, this, [this] { pApplySetting(); });
    connect(PageControl_Status, &QTabBar::currentChanged, this, [this] {
        Panel_Document->hide();
        MyDBGrid_Base->show();
        pShowIndicators();
        pReadList();
    });
    connect(ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pShowCurrent(); });
    pApplySetting();
}

void TForm_Clr_AutoDocument::pShowIndicators()
{
    // Indicators only: the tab chooses what the grid shows.
    const bool issued = PageControl_Status->currentIndex() == 0;
    rbBase->setEnabled(false);
    rbIssued->setEnabled(issued);
    (issued ? rbIssued : rbBase)->setChecked(true);
}

void TForm_Clr_AutoDocument::pApplySetting()
{
    const int index = ComboBox_Document->currentIndex();
    if (index < 0 || index >= vSettings.size()) return;
    vSetting = vSettings.at(index);
    setWindowTitle(QStringLiteral("صدور اسناد اتوماتيک (") + ComboBox_Document->currentText() + u')');
    PageControl_Status->setTabText(0, QStringLiteral(" لیست ") + vSetting.autoName +
                                          QStringLiteral(" های صادرشده بر مبنای ") + vSetting.baseName);
    PageControl_Status->setTabText(1, QStringLiteral(" لیست ") + vSetting.baseName +
                                          QStringLiteral(" های صادر نشده "));
    ButtonIssue->setText(QStringLiteral(" صدور ") + vSetting.autoName);
    rbBase->setText(QStringLiteral("ریز ") + vSetting.baseName);
    rbIssued->setText(QStringLiteral("ریز ") + vSetting.autoName + QStringLiteral(" های اتوماتیک"));
    pShowIndicators();
    MyDBGrid_Base->setColumnHidden(colFormula, vSetting.indexItems != 2);
    // The warehouses of the automatic kind the user may issue into.
    MyEdit_CodeCellar->clear();
    for (const KeyName &cellar : AutoDocumentData::fIssueCellars(vSetting.autoKind))
        MyEdit_CodeCellar->addItem(cellar.name, cellar.key);
    pReadList();
}

void TForm_Clr_AutoDocument::pReadList()
{
    const SqlStatement list =
        AutoDocumentData::fBaseDocuments(vSetting.baseKind, fIssuedTab(), vFilterSql, vFilterValues);
    ADO_HeadDocument->setSql(list.sql, list.values);
    ADO_HeadDocument->close();
    ADO_HeadDocument->open();
    pShowCurrent();
}

void TForm_Clr_AutoDocument::pShowCurrent()
{
    const QSignalBlocker blocker(MyDBGrid_Base);
    MyDBGrid_Base->setRowCount(0);
    vBase = ADO_HeadDocument->isEmpty() ? 0 : ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt();
    const bool issued = fIssuedTab();
    ButtonIssue->setVisible(!issued);
    AclOk->setEnabled(!issued && vBase > 0);
    const auto setRow = [this](const QStringList &cells) {
        const int row = MyDBGrid_Base->rowCount();
        MyDBGrid_Base->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            MyDBGrid_Base->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        return row;
    };
    if (vBase == 0) return;
    if (issued) {
        // The automatic document's rows as the links hold them, and its header.
        QSqlQuery q = AutoDocumentData::fIssuedRows(vBase);
        while (q.next()) {
            setRow({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
            Label_DocumentNo->setText(q.value(6).toString() + QStringLiteral("  ") +
                                      fStateText(q.value(8).toInt()));
            MyEdit_DocumentDate->setText(q.value(7).toString());
            MyEdit_CodeCellar->setCurrentIndex(MyEdit_CodeCellar->findData(q.value(9)));
        }
        for (QLineEdit *edit :
             {MyEdit_CodeFormal, MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_DocumentDate})
            edit->setReadOnly(true);
        MyEdit_CodeCellar->setEnabled(false);
        return;
    }
    QSqlQuery q = AutoDocumentData::fBaseRows(vSetting.recNo, vBase);
    while (q.next()) {
        const int row = setRow({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                q.value(4).toString(), q.value(5).toString()});
        MyDBGrid_Base->item(row, colRow)->setData(Qt::UserRole, q.value(0));
        if (vSetting.indexItems != 2) continue;
        // The formulas a row may go through, the proposed one chosen; none is a choice too.
        auto *formula = new QComboBox(MyDBGrid_Base);
        formula->addItem(QString(), 0);
        for (const KeyName &choice : AutoDocumentData::fRowFormulas(vSetting.indexFormula, q.value(8)))
            formula->addItem(choice.name, choice.key);
        formula->setCurrentIndex(qMax(0, formula->findData(q.value(6).isNull() ? QVariant(0) : q.value(6))));
        MyDBGrid_Base->setCellWidget(row, colFormula, formula);
    }
    // The values the setting takes from the base document, the date moved by its days.
    const DataSet &h = *ADO_HeadDocument;
    const QString baseDate = h.asString(QStringLiteral("DocumentDate"));
    MyEdit_DocumentDate->setText(vSetting.date
                                     ? fDateAdd(baseDate, QStringLiteral("Day"),
                                                vSetting.num >= 0 ? QStringLiteral("+") : QStringLiteral("-"),
                                                qAbs(vSetting.num))
                                     : Session.TodaySolar);
    MyEdit_DocumentDate->setReadOnly(vSetting.date);
    MyEdit_CodeCellar->setCurrentIndex(MyEdit_CodeCellar->findData(h.value(QStringLiteral("RNCellar"))));
    MyEdit_CodeCellar->setEnabled(!vSetting.cellar);
    MyEdit_CodeFormal->setText(vSetting.formal ? h.asString(QStringLiteral("CodeFormal")) : QString());
    MyEdit_CodeFormal->setReadOnly(vSetting.formal);
    MyEdit_CodeCostCenter->setText(vSetting.costCenter ? h.asString(QStringLiteral("CodeCostCenter"))
                                                       : QString());
    MyEdit_CodeCostCenter->setReadOnly(vSetting.costCenter);
    MyEdit_CodeProject->setText(vSetting.project ? h.asString(QStringLiteral("CodeProject")) : QString());
    MyEdit_CodeProject->setReadOnly(vSetting.project);
    Label_DocumentNo->clear();
}

void TForm_Clr_AutoDocument::AclFilterExecute()
{
    try {
        TForm_Main_Filter filter(this);
        filter.pAddItemInt(QStringLiteral("h.DocumentNo"), QStringLiteral("شماره سند"));
        filter.pAddItemDate(QStringLiteral("h.DocumentDate"), QStringLiteral("تاریخ سند"));
        filter.pAddItemCheck(QStringLiteral("h.IndexState"), QStringLiteral("وضعیت"),
                             QStringLiteral("موقت,تایید,قیمت گذاری,سند تکمیل نشده,سند حسابداری"),
                             QStringLiteral("1,2,3,4,5"));
        filter.pAddItemDBGrid(QStringLiteral("c.CodeCellar"), QStringLiteral("انبار"),
                              QStringLiteral("Tbl_Clr_DefineCellar"), QString(),
                              QStringLiteral("CodeCellar,NameCellar"), QStringLiteral("کد,عنوان"),
                              QStringLiteral("80,200"));
        filter.pAddItemDBGrid(QStringLiteral("f.CodeFormal"), QStringLiteral("طرف مقابل"),
                              QStringLiteral("View_Acc_ListFormal"), fClrCounterpartsCondition(),
                              QStringLiteral("CodeFormal,NameFormal"), QStringLiteral("کد,عنوان"),
                              QStringLiteral("80,200"));
        filter.pAddItemDBGrid(QStringLiteral("T3.CodeObject"), QStringLiteral("کالا"),
                              QStringLiteral("Tbl_Clr_DefineObject"), QString(),
                              QStringLiteral("CodeObject,NameObject"), QStringLiteral("کد,عنوان"),
                              QStringLiteral("80,200"));
        if (filter.exec() != QDialog::Accepted) return;
        const FilterClause clause = filter.fSQLTerm();
        vFilterSql = clause.isEmpty() ? QString() : clause.sql.trimmed();
        vFilterValues = clause.values;
    } catch (const SqlError &error) {
        pMsgSqlError(error.text);
        return;
    }
    pReadList();
}

int TForm_Clr_AutoDocument::AclOkExecute()
{
    if (fIssuedTab() || ADO_HeadDocument->isEmpty()) return 0;
    // The selected base documents in the list's order, or the current one.
    QList<int> bases;
    const QModelIndexList selected = MyDBGrid_ListDocument->selectionModel()->selectedRows();
    if (selected.size() >= 2) {
        QList<int> rows;
        for (const QModelIndex &index : selected)
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        for (int row : rows)
            bases << ADO_HeadDocument->valueAt(row, QStringLiteral("RecNo")).toInt();
    } else {
        bases << vBase;
    }
    QVariantMap header{{QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
                       {QStringLiteral("RNCellar"), MyEdit_CodeCellar->currentData()}};
    if (!vSetting.cellar && !MyEdit_CodeCellar->currentData().isValid()) {
        pMsgEnter(QStringLiteral("انبار"));
        fSetFocus(MyEdit_CodeCellar);
        return 0;
    }
    if (!vSetting.formal && !MyEdit_CodeFormal->text().trimmed().isEmpty()) {
        const QString formal = AutoDocumentData::fFormalByCode(MyEdit_CodeFormal->text().trimmed());
        if (formal.isEmpty()) {
            pMsgEnter(QStringLiteral("طرف مقابل"));
            fSetFocus(MyEdit_CodeFormal);
            return 0;
        }
        header.insert(QStringLiteral("RNFormal"), formal.toInt());
    }
    for (const auto &[edit, key, word, find] :
         {std::tuple{MyEdit_CodeCostCenter, "RNCostCenter", "مرکز مسئولیت", &RqstPickers::fCostCenter},
          std::tuple{MyEdit_CodeProject, "RNProject", "فعالیت", &RqstPickers::fProject}}) {
        if (edit->isReadOnly() || edit->text().trimmed().isEmpty()) continue;
        const RqstPickers::Found found = find(edit->text().trimmed());
        if (found.recNo == 0) {
            pMsgEnter(QString::fromUtf8(word));
            fSetFocus(edit);
            return 0;
        }
        header.insert(QLatin1String(key), found.recNo);
    }
    // The formulas chosen in the rows, for the document shown.
    QList<QPair<int, int>> formulas;
    for (int row = 0; row < MyDBGrid_Base->rowCount(); ++row)
        if (auto *formula = qobject_cast<QComboBox *>(MyDBGrid_Base->cellWidget(row, colFormula)))
            formulas << qMakePair(MyDBGrid_Base->item(row, colRow)->data(Qt::UserRole).toInt(),
                                  formula->currentData().toInt());
    int issued = 0;
    for (int base : bases) {
        try {
            TransactionScope scope;
            FormulaData::fIssue(vSetting.recNo, base, header,
                                bases.size() == 1 ? formulas : QList<QPair<int, int>>());
            scope.commit();
            ++issued;
        } catch (const SqlError &error) {
            if (!FormulaData::fShowRefusal(error)) pMsgSqlError(error.text);
            break;
        } catch (const ActionAborted &) {
            break;
        }
    }
    if (issued > 0) {
        Panel_Document->hide();
        MyDBGrid_Base->show();
        pReadList();
        pMsgInfo(QStringLiteral("اسناد انتخابی صادر شد."));
    }
    return issued;
}

void pRegisterAutoDocumentForm()
{
    Registry::pRegisterFormClass<TForm_Clr_AutoDocument>("TForm_Clr_AutoDocument");
    // The menu item reads the settings first; without one it only says so.
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_AutoDocument.ShowForm"), [](const QVariantList &) {
        if (!AutoDocumentData::fHasSettings()) {
            pMsgError(QStringLiteral("فرم اتوماتی تعریف نشده است"));
            return QVariant();
        }
        TForm_Clr_AutoDocument form(QApplication::activeWindow());
        form.exec();
        return QVariant();
    });
}
