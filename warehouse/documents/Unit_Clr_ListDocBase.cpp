#include "documents/Unit_Clr_ListDocBase.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentHeaderData.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_ListDocBaseData.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_Quantity.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_ListDocBase::TForm_Clr_ListDocBase(IClrListDocBaseOwner *owner, QWidget *parent)
    : QDialog(parent), vOwner(owner)
{
    setObjectName(QStringLiteral("Form_Clr_ListDocBase"));
    setWindowTitle(QStringLiteral("ليست اسناد با مبنا"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    const auto action = [bar](const char *name, const QString &text) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    AclOk = action("AclOk", QStringLiteral("تاييد"));
    AclFilter = action("AclFilter", QStringLiteral("جستجوي پيشرفته"));
    AclExportTo = action("AclExportTo", QStringLiteral("ارسال به اکسل"));
    bar->addSeparator();
    const NavigationActions heads =
        fNavigationActions(this, &ADO_HeadDocument, QStringLiteral("Acl%1"),
                           {QStringLiteral("سند اول"), QStringLiteral("سند قبل"), QStringLiteral("سند بعد"),
                            QStringLiteral("سند آخر")});
    bar->addActions(heads.all());
    bar->addSeparator();
    const NavigationActions rows = fNavigationActions(this, &ADO_DetailDocument, QStringLiteral("AclD%1"),
                                                      {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                                       QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")});
    bar->addActions(rows.all());
    bar->addSeparator();
    AclExit = action("AclExit", QStringLiteral("خروج"));
    AclExit->setShortcut(Qt::Key_Escape);
    layout->addWidget(bar);
    auto *ownerFields = new QHBoxLayout;
    const auto box = [this](const char *name) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    Label_Cellar = new QLabel(this);
    MyEdit_CodeCellar = box("MyEdit_CodeCellar");
    MyEdit_NameCellar = box("MyEdit_NameCellar");
    Label_Formal = new QLabel(this);
    MyEdit_CodeFormal = box("MyEdit_CodeFormal");
    MyEdit_NameFormal = box("MyEdit_NameFormal");
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Cellar, MyEdit_CodeCellar, MyEdit_NameCellar,
                                                       Label_Formal, MyEdit_CodeFormal, MyEdit_NameFormal})
        ownerFields->addWidget(w);
    layout->addLayout(ownerFields);
    vFilterForm = new TForm_Main_Filter(this);
    pAddDocumentFilterItems(*vFilterForm, true, false);
    auto *top = new QHBoxLayout;
    RadioGroup_Base = new QGroupBox(QStringLiteral(" نوع سند مبنا "), this);
    RadioGroup_Base->setLayout(new QHBoxLayout);
    vBaseButtons = new QButtonGroup(this);
    top->addWidget(RadioGroup_Base);
    CheckBox_AllRecord = new QCheckBox(QStringLiteral("نمايش همه اسناد"), this);
    top->addWidget(CheckBox_AllRecord);
    top->addStretch();
    layout->addLayout(top);
    MyDBGrid_HeadDocument = fListGrid(&ADO_HeadDocument,
                                      {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("طرف مقابل")},
                                       {QStringLiteral("Issuant"), QStringLiteral("صادر کننده")},
                                       {QStringLiteral("Seconder"), QStringLiteral("تاييد کننده")},
                                       {QStringLiteral("Pricer"), QStringLiteral("قيمت گذار")}},
                                      this);
    layout->addWidget(MyDBGrid_HeadDocument, 1);
    Label_EmptyReason = new QLabel(this);
    Label_EmptyReason->setObjectName(QStringLiteral("Label_EmptyReason"));
    Label_EmptyReason->setWordWrap(true);
    Label_EmptyReason->hide();
    layout->addWidget(Label_EmptyReason);
    MyDBGrid_DetailDocument = fListGrid(&ADO_DetailDocument,
                                        {{QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                         {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                         {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                         {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                         {QStringLiteral("Debris"), QStringLiteral("مقدار")},
                                         {QStringLiteral("DNameFormal"), QStringLiteral("طرف مقابل")},
                                         {QStringLiteral("Des"), QStringLiteral("توضيحات")}},
                                        this);
    layout->addWidget(MyDBGrid_DetailDocument, 1);
    resize(900, 560);

    connect(AclFilter, &QAction::triggered, this, &TForm_Clr_ListDocBase::AclFilterExecute);
    connect(AclExportTo, &QAction::triggered, this, &TForm_Clr_ListDocBase::AclExportToExecute);

    connect(vBaseButtons, &QButtonGroup::idClicked, this, [this] { CADO_HeadDocument(); });
    connect(CheckBox_AllRecord, &QCheckBox::toggled, this, [this] { CADO_HeadDocument(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { CADO_DetailDocument(); });
    connect(AclOk, &QAction::triggered, this, &TForm_Clr_ListDocBase::AclOkExecute);
    connect(MyDBGrid_HeadDocument, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclOk->isEnabled()) AclOkExecute();
    });
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
}

bool TForm_Clr_ListDocBase::fErrorRadioGroup()
{
    for (QAbstractButton *button : vBaseButtons->buttons()) {
        vBaseButtons->removeButton(button);
        delete button;
    }
    const QButtonGroup *owners = vOwner->fListBaseButtons();
    for (QAbstractButton *owned : owners->buttons()) {
        const int kind = owners->id(owned);
        if (kind < 1001 || kind > 1160 || !fWarehouseBase(kind)) continue;
        auto *button = new QRadioButton(owned->text(), RadioGroup_Base);
        vBaseButtons->addButton(button, kind);
        RadioGroup_Base->layout()->addWidget(button);
    }
    const QList<QAbstractButton *> buttons = vBaseButtons->buttons();
    if (!buttons.isEmpty()) buttons.first()->setChecked(true);
    RadioGroup_Base->setFixedWidth(std::max(150, 150 * int(buttons.size())));
    return buttons.isEmpty();
}

int TForm_Clr_ListDocBase::fBaseKind() const
{
    return vBaseButtons->checkedId();
}

void TForm_Clr_ListDocBase::pManagerForm()
{
    const IClrListDocBaseOwner::ShownHeader header = vOwner->fListHeader();
    Label_Cellar->setText(header.cellarCaption);
    MyEdit_CodeCellar->setText(header.cellarCode);
    MyEdit_NameCellar->setText(header.cellarName);
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Cellar, MyEdit_CodeCellar, MyEdit_NameCellar})
        w->setVisible(!header.cellarCaption.isEmpty());
    Label_Formal->setText(header.formalCaption);
    MyEdit_CodeFormal->setText(header.formalCode);
    MyEdit_NameFormal->setText(header.formalName);
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Formal, MyEdit_CodeFormal, MyEdit_NameFormal})
        w->setVisible(header.formalShown);
    AclOk->setEnabled(vOwner->fListMayTake());
    CheckBox_AllRecord->setChecked(false);
    CheckBox_AllRecord->setVisible(!header.formalName.isEmpty());
    CADO_HeadDocument();
}

bool TForm_Clr_ListDocBase::fOfFormal() const
{
    return !CheckBox_AllRecord->isChecked() && !vOwner->fListHeader().formalName.isEmpty();
}

QString TForm_Clr_ListDocBase::fOpenRows(QVariantList &values) const
{
    return vOwner->fListOpenRows(fBaseKind(), fOfFormal(), values);
}

QString TForm_Clr_ListDocBase::fHeadSql(QVariantList &values) const
{
    values.clear();
    const QString openRows = fOpenRows(values);
    values << Session.CompanyCode;
    QString sql = fClrOpenHeadsSql(openRows);
    if (!vFilter.isEmpty()) {
        sql += fClrOpenHeadsFilter(vFilter.sql);
        values << Session.CompanyCode << vFilter.values;
    }
    return sql;
}

void TForm_Clr_ListDocBase::CADO_HeadDocument()
{
    const bool formal = fOfFormal();
    try {
        ADO_HeadDocument.close();
        QVariantList values;
        const QString sql = fHeadSql(values);
        ADO_HeadDocument.setSql(sql + fClrOpenHeadsOrder(), values);
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    const bool empty = ADO_HeadDocument.isOpen() && ADO_HeadDocument.isEmpty();
    Label_EmptyReason->setText(empty ? vOwner->fNoOpenRowsReason(fBaseKind(), formal) : QString());
    Label_EmptyReason->setVisible(empty);
    CADO_DetailDocument();
}

void TForm_Clr_ListDocBase::AclFilterExecute()
{
    if (vFilterForm->exec() != QDialog::Accepted) return;
    vFilter = vFilterForm->fSQLTerm();
    CADO_HeadDocument();
}

void TForm_Clr_ListDocBase::AclExportToExecute()
{
    // Each listed document with every row it has, what is left of each (nothing for a row used up).
    QVariantList values;
    const QString heads = fHeadSql(values);
    values << Session.CompanyCode;
    QVariantList openValues;
    const QString openRows = fOpenRows(openValues);
    values << openValues;
    try {
        ADO_ExportTo.close();
        ADO_ExportTo.setSql(fClrOpenExportSql(heads, openRows), values);
        ADO_ExportTo.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    TMyDBGrid columns(this);
    columns.hide();
    for (const TMyDBGrid *grid : {MyDBGrid_HeadDocument, MyDBGrid_DetailDocument})
        for (int i = 0; i < grid->Columns().Count(); ++i)
            TForm_Main_ExportTo::pAddColumn(&columns, grid->Columns().Items(i)->FieldName(),
                                            grid->Columns().Items(i)->Title().Caption(), false, {}, 0);
    columns.SetDataSource(&ADO_ExportTo);
    const QString title = QStringLiteral("لیست ") + windowTitle();
    pExportList(this, &ADO_ExportTo, &columns, title, title);
}

void TForm_Clr_ListDocBase::CADO_DetailDocument()
{
    ADO_DetailDocument.close();
    if (ADO_HeadDocument.isEmpty()) return;
    try {
        QVariantList values;
        const QString openRows = fOpenRows(values);
        ADO_DetailDocument.setSql(fClrOpenRowsOfSql(openRows),
                                  values << ADO_HeadDocument.value(QStringLiteral("RecNo")));
        ADO_DetailDocument.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_ListDocBase::AclOkExecute()
{
    if (ADO_HeadDocument.isEmpty() || !AclOk->isEnabled()) return;
    const int base = fBaseKind();
    QList<QVariantMap> rows;
    const QStringList fields = ADO_DetailDocument.fieldNames();
    for (int row = 0; row < ADO_DetailDocument.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field.toLower(), ADO_DetailDocument.valueAt(row, field));
        if (fQuantityFromText(line.value(QStringLiteral("debris")).toString()) <= Decimal()) continue;
        rows << line;
    }
    vOwner->pListTakeRows(base, rows);
    accept();
}
