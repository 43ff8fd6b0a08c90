#include "posting/Unit_Clr_Document.h"

#include "Unit_Clr_Functions.h"
#include "controls/Unit_UiHelpers.h"
#include "posting/Unit_Clr_DocumentMoein.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "posting/Unit_Clr_Accounting.h"
#include "posting/Unit_Clr_DesAccounting.h"
#include "posting/Unit_Clr_DocumentData.h"
#include "posting/Unit_Clr_PostingData.h"
#include "posting/Unit_Clr_WasterMoein.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
} // namespace

bool fQuantitiesAgree(const QList<int> &documents, QWidget *parent)
{
    for (int document : documents) {
        // An issue whose quantities differ from the quantities its card values; a check that cannot be read
        // posts nothing.
        try {
            if (!fClrQuantitiesDiffer(document)) continue;
        } catch (const SqlError &e) {
            pMsgError(e.text);
            return false;
        }
        pMsgError(QStringLiteral(
            "به دلیل وجود مغایرت در مقدار ریالی و مقدار اسناد در کالاهای زیر  صدور سند امکانپذیر "
            "نیست!"));
        // It only informs.
        TForm_MultiList list(parent);
        list.ColumnClear();
        for (const auto &[field, caption, width, kind] :
             {std::tuple{"CodeCellar", "کد انبار", "70", "Int"},
              std::tuple{"CodeObject", "کد کالا", "90", "Char"},
              std::tuple{"NameObject", "نام کالا", "200", "Char"},
              std::tuple{"SumDoc", "مقدار", "50", "Char"},
              std::tuple{"SumCardex", "مقدار ریالی", "60", "Char"},
              std::tuple{"Enheraf", "مقدار مغایرت", "70", "Char"}})
            list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QString::fromUtf8(width),
                           QString::fromUtf8(kind),
                           QLatin1String(kind) == QLatin1String("Int") ? QStringLiteral("edDigit")
                                                                       : QStringLiteral("edNone"),
                           QLatin1String(kind) == QLatin1String("Int") ? QStringLiteral("3")
                                                                       : QStringLiteral("30"));
        const SqlStatement differences = fClrQuantityDifferences(document);
        list.FormInit(differences.sql, QStringLiteral("لیست کالاهای مغایرت دار"), QString(),
                      differences.values, false, 0, 0, true, true);
        list.exec();
        return false;
    }
    return true;
}

bool fPostDocuments(const QList<int> &documents, const QString &documentDate, QWidget *parent)
{
    if (documents.isEmpty() || !fQuantitiesAgree(documents, parent)) return false;
    TForm_Clr_Accounting form(parent);
    form.pConfigue(documents, documentDate);
    form.exec();
    return form.fSendDocument();
}

bool fTakeBackVouchers(const QList<int> &documents, const QList<int> &advertNos,
                       const std::function<int(int)> &firstVoucher,
                       const std::function<int(int, QString *)> &takeBack)
{
    return fTakeBackPostedVouchers(fClrPostingModule().Rights.TakeBack, documents, advertNos, firstVoucher,
                                   takeBack);
}

bool fTakeBackDocuments(const QList<int> &documents, const QList<int> &advertNos)
{
    return fTakeBackVouchers(documents, advertNos, fDocumentVoucher, fTakeBackPosting);
}

bool fVoucherAfterPricing(int document)
{
    QString date;
    if (!fClrAutoVoucherDate(document, &date)) return false;
    if (fAccessDenied(QStringLiteral("ذخیره"), fClrPostingModule().Rights.Issue)) return false;
    bool sent = false;
    fRunPostingSend([&] {
        // The build's hold and lines go with a refused send.
        TransactionScope scope;
        fBuildPosting({document}, {}, {});
        const int advert = fSendPosting(date, QString(), 0, true, true);
        scope.commit();
        sent = true;
        return advert;
    });
    if (!sent) return false;
    // What the rows carry once committed is what the user is told.
    const int advert = fDocumentVoucher(document);
    if (advert > 0)
        pMsgVoucherIssued(advert);
    else
        pMsgError(QStringLiteral("به دلیل بعضی مشکلات سند صادر نشده ."));
    return advert > 0;
}

void pShowVoucher(int advertNo, QWidget *parent)
{
    if (advertNo <= 0) {
        // Nothing posted yet is the only way to come here without a voucher.
        pMsgError(QStringLiteral("سند حسابداری یافت نشد"));
        return;
    }
    pShowPostedVoucher(advertNo, parent);
}

TForm_Clr_Document::TForm_Clr_Document(QWidget *parent) : TForm_Clr_Document(parent, true) {}

TForm_Clr_Document::TForm_Clr_Document(QWidget *parent, bool load) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_Document"));
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    RadioButton_NoDocument = new QRadioButton(QStringLiteral("قيمت گذاري"), this);
    RadioButton_NoDocument->setObjectName(QStringLiteral("RadioButton_NoDocument"));
    RadioButton_Repair = new QRadioButton(QStringLiteral("سند تکميل نشده"), this);
    RadioButton_Repair->setObjectName(QStringLiteral("RadioButton_Repair"));
    RadioButton_Document = new QRadioButton(QStringLiteral("سند حسابداري"), this);
    RadioButton_Document->setObjectName(QStringLiteral("RadioButton_Document"));
    RadioButton_NoDocument->setChecked(true);
    for (QRadioButton *radio : {RadioButton_NoDocument, RadioButton_Repair, RadioButton_Document}) {
        top->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) pLoadList();
        });
    }
    top->addStretch();
    BitBtn_Accounting = fNamedButton("BitBtn_Accounting", QStringLiteral("صدور سند"), this);
    BitBtn_ShowDocument = fNamedButton("BitBtn_ShowDocument", QStringLiteral("نمايش سند"), this);
    BitBtn_Filter = fNamedButton("BitBtn_Filter", QStringLiteral("فيلتر پيشرفته"), this);
    BitBtn_ShowCellarDocument =
        fNamedButton("BitBtn_ShowCellarDocument", QStringLiteral("مشاهده رسید / حواله"), this);
    top->addWidget(BitBtn_Accounting);
    top->addWidget(BitBtn_ShowDocument);
    top->addWidget(BitBtn_Filter);
    top->addWidget(BitBtn_ShowCellarDocument);
    // The window's way out in sight, not only Escape.
    BitBtn_Exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    connect(BitBtn_Exit, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(BitBtn_Exit);
    layout->addLayout(top);

    ADO_HeadDocument = new DataSet(this);
    MyDBGrid_ListDocument = fListGrid(ADO_HeadDocument,
                                      {{QStringLiteral("NameKind"), QStringLiteral("نوع سند")},
                                       {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("Base"), QStringLiteral("نوع سند مبنا")},
                                       {QStringLiteral("NameCellar"), QStringLiteral("انبار")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("طرف مقابل")},
                                       {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف سند")},
                                       {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                                       {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}},
                                      this);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetOptions(MyDBGrid_ListDocument->Options() | dgMultiSelect);
    AclSelectAll = new QAction(QStringLiteral("انتخاب همه"), this);
    AclSelectAll->setObjectName(QStringLiteral("AclSelectAll"));
    AclSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    addAction(AclSelectAll);
    connect(AclSelectAll, &QAction::triggered, this,
            [this] { pSelectAllRows(MyDBGrid_ListDocument, nullptr); });
    // The documents' moves on a line of their own above the list (beside the commands they leave no room
    // on a small screen), their export beside the commands.
    layout->addWidget(fRowMovesBar(this, ADO_HeadDocument), 0, Qt::AlignLeading);
    auto *exportTo = fNamedButton("Toolbutton_exortto", QStringLiteral("ارسال ليست به اکسل"), this);
    top->insertWidget(top->indexOf(BitBtn_Exit), exportTo);
    connect(exportTo, &QPushButton::clicked, this, [this] {
        pExportList(this, ADO_HeadDocument, MyDBGrid_ListDocument, windowTitle(), windowTitle());
    });
    ADO_DetailDocument = new DataSet(this);
    MyDBGrid_Detail = fListGrid(ADO_DetailDocument,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                 {QStringLiteral("SerialObject"), QStringLiteral("سریال کالا")},
                                 {QStringLiteral("Date"), QStringLiteral("تاريخ قيمت گذاري")},
                                 {QStringLiteral("Rate"), QStringLiteral("نرخ")},
                                 {QStringLiteral("Tot"), QStringLiteral("مبلغ")},
                                 {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند")},
                                 {QStringLiteral("VoucherDate"), QStringLiteral("تاريخ سند")},
                                 {QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز")},
                                 {QStringLiteral("TotValuta"), QStringLiteral("نرخ ارزی")},
                                 {QStringLiteral("State"), QStringLiteral("نوع قيمت")}},
                                this);
    MyDBGrid_Detail->setObjectName(QStringLiteral("MyDBGrid_Detail"));
    MyDBGrid_Detail->SetOptions(MyDBGrid_Detail->Options() | dgMultiSelect);
    auto *detail = new QWidget(this);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    auto *detailBar = new QHBoxLayout;
    detailBar->addWidget(new QLabel(QStringLiteral("جزئيات اسناد "), detail));
    detailBar->addStretch();
    BitBtn_DAccounting = fNamedButton("BitBtn_DAccounting", QStringLiteral("صدور سند"), detail);
    BitBtn_DDelete = fNamedButton("BitBtn_DDelete", QStringLiteral("حذف"), detail);
    detailBar->addWidget(BitBtn_DAccounting);
    detailBar->addWidget(BitBtn_DDelete);
    detailLayout->addLayout(detailBar);
    detailLayout->addWidget(MyDBGrid_Detail);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(MyDBGrid_ListDocument);
    splitter->addWidget(detail);
    layout->addWidget(splitter, 1);
    resize(1100, 640);

    connect(ADO_HeadDocument, &DataSet::currentChanged, this, &TForm_Clr_Document::pLoadDetail);
    connect(BitBtn_Accounting, &QPushButton::clicked, this, &TForm_Clr_Document::AclAccountingExecute);
    connect(BitBtn_DAccounting, &QPushButton::clicked, this, &TForm_Clr_Document::AclDAccountingExecute);
    connect(BitBtn_ShowDocument, &QPushButton::clicked, this, &TForm_Clr_Document::AclShowDocumentExecute);
    connect(BitBtn_DDelete, &QPushButton::clicked, this, &TForm_Clr_Document::AclDDeleteExecute);
    connect(BitBtn_Filter, &QPushButton::clicked, this, &TForm_Clr_Document::AclFilterExecute);
    connect(BitBtn_ShowCellarDocument, &QPushButton::clicked, this, &TForm_Clr_Document::pShowCellarDocument);
    if (load) pLoadList();
}

QString TForm_Clr_Document::fListSql() const
{
    return fClrPostingDocumentsSql(vIsCellar);
}

QString TForm_Clr_Document::fDetailSql() const
{
    return fClrPostingRowsSql();
}

QString TForm_Clr_Document::fSearchSql() const
{
    return fClrPostingSearchSql();
}

QVariantList TForm_Clr_Document::fListValues() const
{
    return {fMode(), fMode(), fMode(), fMode(), Session.CompanyCode, Session.FiscalYearStart, fMode()};
}

void TForm_Clr_Document::pSetIsCellar(bool cellar)
{
    if (cellar == vIsCellar) return;
    vIsCellar = cellar;
    setWindowTitle(cellar ? QStringLiteral("صدور سند حسابداري")
                          : QStringLiteral("صدور سند حسابداری فاکتور خرید"));
    // the filter's kinds are the family's
    delete vFilter;
    vFilter = nullptr;
    vSearch.clear();
    vSearchValues.clear();
    pLoadList();
}

int TForm_Clr_Document::fMode() const
{
    return RadioButton_Document->isChecked() ? 5 : RadioButton_Repair->isChecked() ? 4 : 3;
}

void TForm_Clr_Document::pLoadList()
{
    const QVariant current = ADO_HeadDocument->isOpen() && !ADO_HeadDocument->isEmpty()
                                 ? ADO_HeadDocument->value(QStringLiteral("RecNo"))
                                 : QVariant();
    ADO_HeadDocument->close();
    ADO_HeadDocument->setSql(fListSql().arg(vSearch), fListValues() + vSearchValues);
    ADO_HeadDocument->open();
    if (current.isValid()) ADO_HeadDocument->locate({QStringLiteral("RecNo")}, {current});
    pLoadDetail();
}

void TForm_Clr_Document::pLoadDetail()
{
    ADO_DetailDocument->close();
    const int document = ADO_HeadDocument->isOpen() && !ADO_HeadDocument->isEmpty()
                             ? ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt()
                             : 0;
    ADO_DetailDocument->setSql(fDetailSql(), {Session.FiscalYearStart, Session.CompanyCode, document});
    ADO_DetailDocument->open();
    pEnable();
}

TForm_Main_Filter *TForm_Clr_Document::fFilter()
{
    if (vFilter) return vFilter;
    auto *filter = new TForm_Main_Filter(this);
    const QString titles = QStringLiteral("کد,عنوان");
    const QString widths = QStringLiteral("80,200");
    filter->pAddItemInt(QStringLiteral("T10.DocumentNo"), QStringLiteral("شماره سند"));
    filter->pAddItemDate(QStringLiteral("T10.DocumentDate"), QStringLiteral("تاریخ سند"));
    filter->pAddItemReal(QStringLiteral("(coalesce(T19.CostCarryGeneric, 0) + coalesce(T19.CostCarry, 0))"),
                         QStringLiteral("هزینه حمل"));
    filter->pAddItemDBGrid(QStringLiteral("T10.IndexDocument"), QStringLiteral("نوع سند"),
                           QStringLiteral("Tbl_Clr_SetupDocuments"), fClrDocumentKindsCondition(vIsCellar),
                           QStringLiteral("IndexKind,NameKind"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T16.CodeKind"), QStringLiteral("نوع انبار"),
                           QStringLiteral("Tbl_Clr_DefineCellarKind"), {},
                           QStringLiteral("CodeKind,NameKind"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T11.CodeCellar"), QStringLiteral("انبار"),
                           QStringLiteral("Tbl_Clr_DefineCellar"), {},
                           QStringLiteral("CodeCellar,NameCellar"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T13.CodeFormal"), QStringLiteral("طرف مقابل"),
                           QStringLiteral("View_Acc_ListFormal"), fClrCounterpartsCondition(),
                           QStringLiteral("CodeFormal,NameFormal"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T12.CodeObject"), QStringLiteral("کالا"),
                           QStringLiteral("Tbl_Clr_DefineObject"), {},
                           QStringLiteral("CodeObject,NameObject"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T14.CodeMoein"), QStringLiteral("معین حسابداری"),
                           QStringLiteral("Tbl_Acc_DefineMoein"), {}, QStringLiteral("CodeMoein,NameMoein"),
                           titles, widths);
    filter->pAddItemInt(QStringLiteral("T17.AdvertNo"), QStringLiteral("شماره عطف"));
    filter->pAddItemCheck(QStringLiteral("T17.DocumentStateNo"), QStringLiteral("وضعیت سند"),
                          QStringLiteral("یاداشت,موقت,بررسی شده,دائمی"), QStringLiteral("1,2,3,4"));
    vFilter = filter;
    return vFilter;
}

void TForm_Clr_Document::AclFilterExecute()
{
    try {
        TForm_Main_Filter *filter = fFilter();
        if (filter->exec() != QDialog::Accepted) return;
        const FilterClause clause = filter->fSQLTerm();
        vSearch.clear();
        vSearchValues.clear();
        if (!clause.isEmpty()) {
            vSearch = fSearchSql().arg(clause.sql.trimmed());
            vSearchValues << Session.CompanyCode << Session.FiscalYearStart;
            vSearchValues += clause.values;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pLoadList();
}

void TForm_Clr_Document::pShowCellarDocument()
{
    if (ADO_HeadDocument->isEmpty()) return;
    pOpenDocument(ADO_HeadDocument->value(QStringLiteral("IndexDocument")).toInt(),
                  ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt());
    pLoadList();
}

void TForm_Clr_Document::pOpenDocument(int kind, int recNo)
{
    // The document window checks the kind's rights itself.
    Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {kind, recNo});
}

bool TForm_Clr_Document::fPost(const QList<int> &documents, const QString &documentDate)
{
    return fPostDocuments(documents, documentDate, this);
}

bool TForm_Clr_Document::fPostDetail(int document, const QList<int> &prices, const QString &date)
{
    if (!fQuantitiesAgree({document}, this)) return false;
    TForm_Clr_Accounting form(this);
    form.pConfigueDetail(document, prices, date);
    form.exec();
    return form.fSendDocument();
}

bool TForm_Clr_Document::fTakeBack(const QList<int> &documents, const QList<int> &advertNos)
{
    return fTakeBackDocuments(documents, advertNos);
}

void TForm_Clr_Document::pEnable()
{
    const int mode = fMode();
    BitBtn_Accounting->setEnabled(mode != 5 && !ADO_HeadDocument->isEmpty());
    BitBtn_DAccounting->setEnabled(mode != 5 && !ADO_DetailDocument->isEmpty());
    BitBtn_ShowDocument->setEnabled(mode != 3 && !ADO_DetailDocument->isEmpty());
    BitBtn_DDelete->setEnabled(mode != 3 && !ADO_HeadDocument->isEmpty());
    BitBtn_ShowCellarDocument->setEnabled(!ADO_HeadDocument->isEmpty());
}

QList<int> TForm_Clr_Document::fChosenRows(TMyDBGrid *grid, DataSet *dataSet) const
{
    QList<int> rows = grid->SelectedRows();
    if (rows.size() < 2) {
        rows.clear();
        if (!dataSet->isEmpty()) rows << dataSet->recNo() - 1;
    }
    return rows;
}

void TForm_Clr_Document::AclAccountingExecute()
{
    QList<int> documents;
    for (int row : fChosenRows(MyDBGrid_ListDocument, ADO_HeadDocument)) {
        const int document = ADO_HeadDocument->valueAt(row, QStringLiteral("RecNo")).toInt();
        if (!documents.contains(document)) documents << document;
    }
    if (fPost(documents, ADO_HeadDocument->value(QStringLiteral("DocumentDate")).toString())) pLoadList();
}

void TForm_Clr_Document::AclDAccountingExecute()
{
    if (ADO_DetailDocument->isEmpty()) return;
    QList<int> cardex;
    for (int row : fChosenRows(MyDBGrid_Detail, ADO_DetailDocument))
        cardex << ADO_DetailDocument->valueAt(row, QStringLiteral("RefCardex")).toInt();
    if (fPostDetail(ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt(), cardex,
                    ADO_DetailDocument->value(QStringLiteral("Date")).toString()))
        pLoadList();
}

void TForm_Clr_Document::AclShowDocumentExecute()
{
    if (ADO_DetailDocument->isEmpty()) return;
    pShowVoucher(ADO_DetailDocument->value(QStringLiteral("AdvertNo")).toInt(), this);
}

void TForm_Clr_Document::AclDDeleteExecute()
{
    QList<int> documents;
    QList<int> adverts;
    for (int row : fChosenRows(MyDBGrid_ListDocument, ADO_HeadDocument)) {
        documents << ADO_HeadDocument->valueAt(row, QStringLiteral("RecNo")).toInt();
        adverts << ADO_HeadDocument->valueAt(row, QStringLiteral("AdvertNo")).toInt();
    }
    if (fTakeBack(documents, adverts)) pLoadList();
}

void pRegisterPostingForms()
{
    pRegisterAccountMapForms();
    pRegisterDesAccountingForm();
    pRegisterWasterMoeinForm();
    Registry::pRegisterFormClass<TForm_Clr_Document>("TForm_Clr_Document");
    // The document window's voucher actions: (window, 1 post, 2 take back, 3 show, 4 assign the accounts
    // automatically, 5 the accounts of the rows, 6 the automatic voucher after a hand pricing, the documents
    // in selection order, the current document's date).
    Registry::pRegisterHook(
        QStringLiteral("TForm_Clr_Accounting.pDocumentVoucher"), [](const QVariantList &arguments) {
            auto *parent = qobject_cast<QWidget *>(arguments.value(0).value<QObject *>());
            QList<int> documents;
            for (const QVariant &document : arguments.value(2).toList())
                documents << document.toInt();
            switch (arguments.value(1).toInt()) {
            case 1:
                return QVariant(fPostDocuments(documents, arguments.value(3).toString(), parent));
            case 2:
                return QVariant(fTakeBackDocuments(documents.mid(0, 1), {}));
            case 4:
                // The shown document is refreshed when any was assigned.
                return QVariant(fAssignDocuments(documents, true) > 0);
            case 5: {
                if (documents.isEmpty()) return QVariant(false);
                TForm_Clr_DocumentMoein form(documents.first(), parent);
                form.exec();
                return QVariant(true);
            }
            case 6:
                return QVariant(!documents.isEmpty() && fVoucherAfterPricing(documents.first()));
            default:
                pShowVoucher(documents.isEmpty() ? 0 : fDocumentVoucher(documents.first()), parent);
                return QVariant(false);
            }
        });
}
