#include "standard/Unit_Cos_DeterminCostObjOfPro.h"
#include "standard/Unit_Cos_DeterminCostObjOfProData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarCalendar.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>

TForm_Cos_DeterminCostObjOfPro::TForm_Cos_DeterminCostObjOfPro(QWidget *parent)
    : TForm_Cos_StationLines(parent, 1, QStringLiteral("Tbl_Cos_HeadDeterminCostObjOfPro"),
                             QStringLiteral("RecNo"), {QStringLiteral("SalePrice")})
{
    setObjectName(QStringLiteral("Form_Cos_DeterminCostObjOfPro"));
    setWindowTitle(QStringLiteral("تعیین ضریب وزنی محصولات مشترک فرعی"));
    pSetRight(Verb::New, RightSaveJointWeights, QStringLiteral("ثبت"));
    pSetRight(Verb::Edit, RightSaveJointWeights, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteJointWeights, QStringLiteral("حذف"));
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("رديف")},
                {QStringLiteral("MethodsCode"), QStringLiteral("عطف رسید انبار")},
                {QStringLiteral("TypeName"), QStringLiteral("نوع موجودی")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                {QStringLiteral("NameObject"), QStringLiteral("محصول /نيمه ساخته")},
                {QStringLiteral("Ratio"), QStringLiteral("ضريب وزني")},
                {QStringLiteral("WeightPor"), QStringLiteral("پیش بینی وزن")},
                {QStringLiteral("SalePrice"), QStringLiteral("قیمت فروش بازار")},
                {QStringLiteral("ScaleCost"), QStringLiteral("ارزش فروش واقعی هر واحد")},
                {QStringLiteral("TotalSum"), QStringLiteral("نسبت بهاء هر واحد")},
                {QStringLiteral("ScaleObject"), QStringLiteral("بهاء تمام شده استاندارد")},
                {QStringLiteral("FeeObject"), QStringLiteral("نرخ استاندارد مواد مستقیم")}});
    for (int column : {7, 8, 10, 11})
        MyDBGrid_Lines->Columns().Items(column)->SetUseSaparator(true);
    MyDBGrid_Lines->Columns().Items(1)->SetVisible(false);
    MyDBGrid_Lines->SetOptions(MyDBGrid_Lines->Options() | dgMultiSelect);
    AclSelectHead = fAddAction("AclSelectHead", QStringLiteral("سرگروه"), [this] {
        if (!fEditing()) return;
        if (vClrDocumentRefDRecNo) {
            pMsgError(QStringLiteral("کالا از سند مبنا فراخوانی شده است!"));
            return;
        }
        // A head already determined at this station in this period is changed there, not entered again.
        const QList<QVariantMap> rows = fCosPick(
            this,
            QStringLiteral(
                "(SELECT DISTINCT m.RNGroups AS RecNo, m.Company, o.NameObject AS Name, o.CodeObject "
                "FROM Tbl_Clr_DefineMasterSemi m JOIN Tbl_Clr_DefineObject o ON o.Company = "
                "m.Company AND o.RecNo = m.RNGroups) AS T"),
            QStringLiteral("لیست اجزاء سرگروه "), QStringLiteral("CodeObject"), QStringLiteral("کدسرگروه"),
            QStringLiteral("Name"), QStringLiteral("عنوان"),
            QStringLiteral(
                " AND RecNo NOT IN (SELECT h.RNHeadObject FROM Tbl_Cos_HeadDeterminCostObjOfPro h "
                "WHERE h.Company = T.Company AND h.RNStation = ? AND h.RNPeriod = ? AND h.RecNo <> ?)"),
            {vRNStation, vRNPeriod, vRecNo});
        if (!rows.isEmpty())
            pSetHead(rows.first().value(QStringLiteral("recno")).toInt(),
                     rows.first().value(QStringLiteral("codeobject")).toString(),
                     rows.first().value(QStringLiteral("name")).toString());
    });
    auto *headButton = new QToolButton(this);
    headButton->setDefaultAction(AclSelectHead);
    Label_Head = new QLabel(this);
    Label_Head->setObjectName(QStringLiteral("Label_Head"));
    Edit_Price = new QDoubleSpinBox(this);
    Edit_Price->setObjectName(QStringLiteral("Edit_Price"));
    Edit_Price->setRange(0, 1e15);
    Edit_Price->setDecimals(0);
    Edit_Price->setGroupSeparatorShown(true);
    Edit_Price->setSuffix(QStringLiteral(" ريال"));
    Edit_Weight = new QDoubleSpinBox(this);
    Edit_Weight->setObjectName(QStringLiteral("Edit_Weight"));
    Edit_Weight->setRange(0, 1e12);
    Edit_Weight->setDecimals(3);
    connect(Edit_Weight, &QDoubleSpinBox::editingFinished, this, [this] {
        if (fEditing()) pFollowLines(true);
    });
    auto *box = new QGroupBox(QStringLiteral("اطلاعات محصول سرگروه"), this);
    auto *fields = new QHBoxLayout(box);
    fields->addWidget(headButton);
    fields->addWidget(Label_Head, 1);
    Label_HeadPrice = new QLabel(QStringLiteral("بهاء استاندارد سرگروه:"), box);
    fields->addWidget(Label_HeadPrice);
    fields->addWidget(Edit_Price);
    fields->addWidget(new QLabel(QStringLiteral("وزن/حجم:"), box));
    fields->addWidget(Edit_Weight);
    addEditControls({Edit_Price, Edit_Weight, headButton});

    // The warehouse's variant: the head from a consumption issue, and the components' documents.
    AclSelectSource = fAddAction("AclSelectSource", QStringLiteral("..."), [this] {
        if (!fEditing()) return;
        const QList<QVariantMap> rows = fCosPick(
            this,
            QStringLiteral(
                "(SELECT d.DRecNo AS RecNo, d.Company, h.DocumentNo, concat_ws(' | ', h.DocumentDate, "
                "o.CodeObject, o.NameObject, trim_scale(d.Value), to_char(coalesce(k.Tot, 0), "
                "'FM999,999,999,999,990')) AS Name, d.RNObject, o.CodeObject, o.NameObject, coalesce(k.Tot, "
                "0) "
                "AS Tot FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company "
                "AND "
                "h.RecNo = d.RefRecNo JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = "
                "d.RNObject LEFT JOIN (SELECT c.Company, c.RefDRecNo, sum(c.Tot) AS Tot FROM "
                "Tbl_Clr_CardexObject c GROUP BY c.Company, c.RefDRecNo) k ON k.Company = d.Company AND "
                "k.RefDRecNo = d.DRecNo WHERE h.IndexDocument = 1121 AND h.FiscalYear = ? AND EXISTS (SELECT "
                "1 "
                "FROM Tbl_Clr_DefineMasterSemi m WHERE m.Company = d.Company AND m.RNGroups = d.RNObject) "
                "AND NOT "
                "EXISTS (SELECT 1 FROM Tbl_Cos_HeadDeterminCostObjOfPro x WHERE x.Company = d.Company AND "
                "x.ClrDocumentRefDRecNo = d.DRecNo AND x.RecNo <> ?) AND NOT EXISTS (SELECT 1 FROM "
                "Tbl_Clr_DetailDocument r WHERE r.Company = d.Company AND r.RecNoAdvert = d.DRecNo)) AS T"),
            QStringLiteral("لیست حواله های انبار"), QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"),
            QStringLiteral("Name"), QStringLiteral("تاریخ سند | کد محصول | عنوان محصول | مقدار محصول | مبلغ"),
            {}, {Session.FiscalYearStart, vRecNo});
        if (!rows.isEmpty()) pSetSource(rows.first().value(QStringLiteral("recno")).toInt());
    });
    auto *sourceButton = new QToolButton(this);
    sourceButton->setDefaultAction(AclSelectSource);
    Label_Source = new QLabel(this);
    Label_Source->setObjectName(QStringLiteral("Label_Source"));
    GroupBox_Source = new QGroupBox(QStringLiteral("ورود اطلاعات از حواله انبار"), this);
    auto *sourceLayout = new QHBoxLayout(GroupBox_Source);
    sourceLayout->addWidget(new QLabel(QStringLiteral("شماره سند مبنا:"), GroupBox_Source));
    sourceLayout->addWidget(Label_Source, 1);
    sourceLayout->addWidget(sourceButton);
    addEditControls({sourceButton});

    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Cellar = new QComboBox(this);
    ComboBox_Cellar->setObjectName(QStringLiteral("ComboBox_Cellar"));
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, [this] { pReadCellars(); });
    MyEdit_Date = new TMyEdit(this);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->SetEditMode(edShamsiDate);
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99;_"));
    AclInsertDocument =
        fAddAction("AclInsertDocument", QStringLiteral("صدور رسید/حواله"), [this] { fIssueDocuments(true); });
    AclDeleteDocument =
        fAddAction("AclDeleteDocument", QStringLiteral("حذف رسید/حواله"), [this] { fIssueDocuments(false); });
    GroupBox_Document = new QGroupBox(QStringLiteral("صدور سند انبار"), this);
    auto *documentLayout = new QHBoxLayout(GroupBox_Document);
    documentLayout->addWidget(new QLabel(QStringLiteral("نوع سند:"), GroupBox_Document));
    documentLayout->addWidget(ComboBox_Kind, 1);
    documentLayout->addWidget(new QLabel(QStringLiteral("انبار:"), GroupBox_Document));
    documentLayout->addWidget(ComboBox_Cellar, 1);
    documentLayout->addWidget(new QLabel(QStringLiteral("تاريخ سند:"), GroupBox_Document));
    documentLayout->addWidget(MyEdit_Date);
    for (QAction *action : {AclInsertDocument, AclDeleteDocument}) {
        auto *button = new QToolButton(GroupBox_Document);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        documentLayout->addWidget(button);
    }
    addBrowseControls({GroupBox_Document});
    GroupBox_Source->setVisible(false);
    GroupBox_Document->setVisible(false);
    MyDBGrid_List = fListGrid(&ADO_DeterminCostObjOfPro,
                              {{QStringLiteral("Row"), QStringLiteral("رديف")},
                               {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                               {QStringLiteral("NameStaion"), QStringLiteral("ايستگاه")},
                               {QStringLiteral("NamePeriod"), QStringLiteral("دوره")},
                               {QStringLiteral("CodeHead"), QStringLiteral("کد سرگروه")},
                               {QStringLiteral("NameHead"), QStringLiteral("سرگروه")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->setMaximumHeight(150);
    addBrowseControls({MyDBGrid_List});
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing() && !ADO_DeterminCostObjOfPro.isEmpty())
            pShowHeader(ADO_DeterminCostObjOfPro.value(QStringLiteral("RecNo")).toInt());
    });
    connect(&ADO_TempOperation, &DataSet::currentChanged, this, [this] {
        if (fEditing()) pFollowLines(false);
    });
    pLayOut({MyDBGrid_List, box, GroupBox_Source, GroupBox_Document});
    resize(1200, 680);
    pReadHeaders();
}

void TForm_Cos_DeterminCostObjOfPro::pReadHeaders()
{
    ADO_DeterminCostObjOfPro.close();
    pSetCosJointDeterminations(ADO_DeterminCostObjOfPro);
    try {
        ADO_DeterminCostObjOfPro.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_DeterminCostObjOfPro::pSetActiveSystem(int system)
{
    vActivesystem = system;
    const bool cellar = system == 2;
    setWindowTitle(cellar ? QStringLiteral("نرخ مواد مستقیم محصولات مشترک")
                          : QStringLiteral("تعیین ضریب وزنی محصولات مشترک فرعی"));
    Label_HeadPrice->setText(cellar ? QStringLiteral("بهاء محصول سرگروه:")
                                    : QStringLiteral("بهاء استاندارد سرگروه:"));
    MyDBGrid_Lines->Columns().Items(10)->Title().SetCaption(
        cellar ? QStringLiteral("بهاء تمام شده") : QStringLiteral("بهاء تمام شده استاندارد"));
    MyDBGrid_Lines->Columns().Items(11)->Title().SetCaption(
        cellar ? QStringLiteral("نرخ مواد مستقیم") : QStringLiteral("نرخ استاندارد مواد مستقیم"));
    MyDBGrid_Lines->Columns().Items(1)->SetVisible(cellar);
    GroupBox_Source->setVisible(cellar);
    GroupBox_Document->setVisible(cellar);
    if (!cellar) return;
    ComboBox_Kind->clear();
    try {
        for (const auto &[kind, name] : fCosObjectDetailKinds())
            ComboBox_Kind->addItem(name, kind);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    if (MyEdit_Date->MainValue().isEmpty()) MyEdit_Date->setText(fServerDate(10, QStringLiteral("FA")));
}

void TForm_Cos_DeterminCostObjOfPro::pReadCellars()
{
    ComboBox_Cellar->clear();
    if (ComboBox_Kind->currentIndex() < 0) return;
    try {
        for (const auto &[cellar, name] : fCosKindCellars(ComboBox_Kind->currentData()))
            ComboBox_Cellar->addItem(name, cellar);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_DeterminCostObjOfPro::pSetSource(int dRecNo)
{
    CosJointSource source;
    if (!fCosJointSource(dRecNo, source)) return;
    vClrDocumentRefDRecNo = dRecNo;
    Label_Source->setText(source.documentNo);
    Edit_Price->setValue(source.value);
    pSetHead(source.object, source.code, source.name);
}

bool TForm_Cos_DeterminCostObjOfPro::fIssueDocuments(bool insert)
{
    if (fEditing() || !vRecNo || ADO_TempOperation.isEmpty()) return false;
    QStringList keys{QStringLiteral("0")};
    keys << MyDBGrid_Lines->fChosenValues(QStringLiteral("RecNo"));
    const bool done = fInTransaction([&] {
        pCosJointDocuments(vRecNo, ComboBox_Kind->currentData().toInt(),
                           ComboBox_Cellar->currentData().toInt(), MyEdit_Date->text(), keys, insert);
    });
    if (!done || !fReload()) return false;
    pMsgInfo(insert ? QStringLiteral("سند انبار صادر شد") : QStringLiteral("سند انبار حذف گردید!"));
    return true;
}

void TForm_Cos_DeterminCostObjOfPro::pClearHeader()
{
    vRecNo = 0;
    vVersion = QVariant();
    RNHead = 0;
    vClrDocumentRefDRecNo = 0;
    Label_Source->clear();
    vHeadStation = vHeadPeriod = 0;
    Label_Head->clear();
    Edit_Price->setValue(0);
    Edit_Weight->setValue(0);
}

void TForm_Cos_DeterminCostObjOfPro::pShowHeader(int recNo)
{
    CosJointHeader header;
    if (!fCosJointHeader(recNo, header)) return;
    vRecNo = recNo;
    vVersion = header.version;
    vHeadStation = header.station;
    vHeadPeriod = header.period;
    RNHead = header.head;
    Label_Head->setText(header.headCode + QStringLiteral(" - ") + header.headName);
    Edit_Price->setValue(header.price);
    Edit_Weight->setValue(header.weight);
    vClrDocumentRefDRecNo = header.sourceRow;
    Label_Source->setText(header.sourceDocument);
    vRNStation = vHeadStation;
    Label_Station->setText(header.stationName);
    pSetPeriod(vHeadPeriod, header.periodName);
}

void TForm_Cos_DeterminCostObjOfPro::pPrepareFetch(CosFetch &fetch)
{
    // A header shown stays only while its station and period are the window's.
    if (vRecNo && (vHeadStation != vRNStation || vHeadPeriod != vRNPeriod)) pClearHeader();
    fetch.RecNo = vRecNo ? vRecNo : RNHead;
    fetch.Tag = vRecNo ? 1 : 0;
}

void TForm_Cos_DeterminCostObjOfPro::pAfterReload()
{
    if (!vRecNo && !fEditing()) pClearHeader();
}

void TForm_Cos_DeterminCostObjOfPro::pSetHead(int head, const QString &code, const QString &name)
{
    RNHead = head;
    Label_Head->setText(code + QStringLiteral(" - ") + name);
    try {
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RecNo = head;
        fCosTempOperation(Window, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        pFollowLines(true);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_DeterminCostObjOfPro::pFollowLines(bool reopen)
{
    if (!ADO_TempOperation.isOpen()) return;
    pCosFollowJointWeights(Window, Edit_Weight->value());
    if (reopen) pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_DeterminCostObjOfPro::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا بایستی ایستگاه ودوره استاندارد تعریف شود"));
        return;
    }
    pClearHeader();
    fCosTempOperation(Window, CosOperation::DelTemp);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    pUnlock(true);
}

void TForm_Cos_DeterminCostObjOfPro::pBeforeSave()
{
    pFollowLines(false);
}

void TForm_Cos_DeterminCostObjOfPro::pSaveLines()
{
    vRecNo = fCosSaveJointWeights(vRecNo, vRNStation, vRNPeriod, RNHead, Edit_Price->value(),
                                  Edit_Weight->value(), vClrDocumentRefDRecNo, vVersion);
    // The version this save left, for the next edit's save.
    vVersion = fRecordVersion(QStringLiteral("cos.joint"), {QString::number(vRecNo)});
    vHeadStation = vRNStation;
    vHeadPeriod = vRNPeriod;
    pReadHeaders();
}

void TForm_Cos_DeterminCostObjOfPro::AclUndoExecute()
{
    if (vRecNo)
        pShowHeader(vRecNo);
    else
        pClearHeader();
    TForm_Cos_StationLines::AclUndoExecute();
}

void TForm_Cos_DeterminCostObjOfPro::AclDeleteExecute()
{
    if (!vRecNo || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pCosDeleteJointWeights(vRecNo); })) return;
    pClearHeader();
    pReadHeaders();
    if (fReload()) pBalloonStatus(8);
}
