#include "count/Unit_Ass_AssetVariance.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "count/Unit_Ass_AssetVarianceData.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// The last count brought in; it stays for the rest of the log-in, as the window may be opened again.
AssCountedPlaques &fLastCount()
{
    static AssCountedPlaques counted;
    return counted;
}

bool &fCounted()
{
    static bool counted = false;
    return counted;
}

const QList<QPair<QString, QString>> PlaqueColumns{
    {QStringLiteral("NoPlaque"), QStringLiteral("پلاک دارايي")},
    {QStringLiteral("NoSecPlaque"), QStringLiteral("پلاک فرعي")},
    {QStringLiteral("NameAsset"), QStringLiteral("نام دارايي")}};

} // namespace

// A row without a plaque ends the list; a row without a secondary plaque is still a counted plaque.
bool fAssReadCountedPlaques(const QString &path, AssCountedPlaques &counted, QString &error)
{
    counted = {};
    XlsxWorkbook book;
    if (!fReadXlsx(path, book, error)) return false;
    if (book.sheets.isEmpty()) return true;
    const XlsxSheet &sheet = book.sheets.first();
    for (int row = 3; row < sheet.rowCount(); ++row) {
        const QString plaque = fCellText(sheet, row, 0).trimmed();
        if (plaque.isEmpty()) break;
        const QString sec = fCellText(sheet, row, 1).trimmed();
        counted.plaques << plaque.rightJustified(Session.AssLenPlaque, u'0');
        counted.secondary << (sec.isEmpty() ? QString() : sec.rightJustified(Session.AssLenSecPlaque, u'0'));
    }
    return true;
}

TForm_Ass_AssetVariance::TForm_Ass_AssetVariance(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetVariance"));
    setWindowTitle(QStringLiteral("مغايرت دارايي"));
    setLayoutDirection(Qt::RightToLeft);
    vBalloonChanged = 2;
    pSetRight(Verb::Edit, RightEditPlace, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeletePlace, QStringLiteral("حذف"));
    AclNew->setVisible(false);
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setVisible(false);
    AclImport = fAddAction("AclImport", QStringLiteral("ورودي از اکسل"), [this] {
        const QString path = fOpenFileDialog(this, QStringLiteral("ورودي از اکسل"), FileFilter::fWorkbook(),
                                             Edit_Path->text());
        if (!path.isEmpty()) fImport(path);
    });
    AclShortage = fAddAction("AclShortage", QStringLiteral("کسري موجودي"),
                             [this] { pShowVariance(AssVariance::Shortage); });
    AclSurplus = fAddAction("AclSurplus", QStringLiteral("اضافات موجودي"),
                            [this] { pShowVariance(AssVariance::Surplus); });
    AclSearchPlace = fAddAction("AclSearchPlace", QStringLiteral("جستجو"), [this] { pFindPlace(0); });
    AclNextPlace = fAddAction("AclNextPlace", QStringLiteral("بعدي"), [this] { pFindPlace(1); });
    AclPriorPlace = fAddAction("AclPriorPlace", QStringLiteral("قبلي"), [this] { pFindPlace(-1); });
    AclExportAsset = fAddAction("AclExportAsset", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, &ADO_Asset, MyDBGrid_Asset, windowTitle() + u'_' + MyEdit_Name->text(),
                    windowTitle());
    });
    AclExportVariance = fAddAction("AclExportVariance", QStringLiteral("خروجی اکسل مغایرت"), [this] {
        pExportList(this, &ADO_Variance, MyDBGrid_Variance, vTypeVariance + u'_' + MyEdit_Name->text(),
                    windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclDelete, AclExportAsset, AclExit});

    Tree_Place = new QTreeWidget(this);
    Tree_Place->setObjectName(QStringLiteral("Tree_Place"));
    Tree_Place->setHeaderHidden(true);
    Tree_Place->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tree_Place, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { pPlaceChosen(item); });
    connect(Tree_Place, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(AclEdit);
        menu.addAction(AclDelete);
        menu.addSeparator();
        menu.addAction(QStringLiteral("باز کردن تمامي محل هاي فيزيکي"), Tree_Place, &QTreeWidget::expandAll);
        menu.addAction(QStringLiteral("بستن تمامي محل هاي فيزيکي"), Tree_Place, &QTreeWidget::collapseAll);
        menu.exec(Tree_Place->viewport()->mapToGlobal(at));
    });
    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    MyEdit_Search->setMaxLength(50);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    search->addWidget(MyEdit_Search, 1);
    for (QAction *a : {AclPriorPlace, AclSearchPlace, AclNextPlace}) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        search->addWidget(b);
    }
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->setReadOnly(true);
    MyEdit_Code->setMaxLength(Session.AssLenPlace);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(100);
    auto *place = new QFormLayout;
    place->addRow(QStringLiteral("کد محل :"), MyEdit_Code);
    place->addRow(QStringLiteral("عنوان محل :"), MyEdit_Name);
    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(Tree_Place, 1);
    left->addLayout(place);

    MyDBGrid_Asset = fListGrid(&ADO_Asset, PlaqueColumns, this);
    MyDBGrid_Asset->setObjectName(QStringLiteral("MyDBGrid_Asset"));
    Edit_Path = new QLineEdit(this);
    Edit_Path->setObjectName(QStringLiteral("Edit_Path"));
    Edit_Path->setReadOnly(true);
    auto *importButton = new QToolButton(this);
    importButton->setDefaultAction(AclImport);
    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("مسير فايل دارايي ها:"), this));
    path->addWidget(Edit_Path, 1);
    path->addWidget(importButton);
    MyDBGrid_Imported = fListGrid(&ADO_Imported, PlaqueColumns, this);
    MyDBGrid_Imported->setObjectName(QStringLiteral("MyDBGrid_Imported"));
    auto *middle = new QVBoxLayout;
    middle->addWidget(MyDBGrid_Asset, 1);
    middle->addLayout(path);
    middle->addWidget(MyDBGrid_Imported, 1);

    Label_Variance = new QLabel(QStringLiteral("لسيت مغايرتها"), this);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {AclShortage, AclSurplus, AclExportVariance}) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        buttons->addWidget(b);
    }
    auto columns = PlaqueColumns;
    columns.append({QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")});
    MyDBGrid_Variance = fListGrid(&ADO_Variance, columns, this);
    MyDBGrid_Variance->setObjectName(QStringLiteral("MyDBGrid_Variance"));
    auto *right = new QVBoxLayout;
    right->addWidget(Label_Variance);
    right->addLayout(buttons);
    right->addWidget(MyDBGrid_Variance, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(middle, 3);
    body->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    addEditControls({MyEdit_Name});
    addBrowseControls({Tree_Place, MyDBGrid_Asset, MyDBGrid_Imported, MyDBGrid_Variance, MyEdit_Search});
    pLoadTree();
    // Both lists show their columns from the start, empty until a count is brought in and compared.
    pOpenImported();
    pOpenAssVariance(ADO_Variance, 0, {}, AssVariance::Counted);
    resize(1300, 640);
}

TForm_Ass_AssetVariance::~TForm_Ass_AssetVariance() = default;

// The company's places, each under its parent.
void TForm_Ass_AssetVariance::pLoadTree()
{
    Tree_Place->clear();
    QHash<int, QTreeWidgetItem *> items;
    QList<QPair<int, QTreeWidgetItem *>> children;
    for (const AssPlace &place : fAssPlaces()) {
        auto *item = new QTreeWidgetItem({place.name});
        item->setData(0, Qt::UserRole, place.recNo);
        item->setData(0, Qt::UserRole + 1, place.parent);
        item->setData(0, Qt::UserRole + 2, place.version);
        items.insert(place.recNo, item);
        children.append({place.parent, item});
    }
    for (const auto &[parent, item] : std::as_const(children))
        if (QTreeWidgetItem *up = items.value(parent))
            up->addChild(item);
        else
            Tree_Place->addTopLevelItem(item);
    Tree_Place->expandAll();
    if (QTreeWidgetItem *selected = items.value(vRecNo, Tree_Place->topLevelItem(0)))
        Tree_Place->setCurrentItem(selected);
    else
        pPlaceChosen(nullptr);
}

void TForm_Ass_AssetVariance::pSelectPlace(int recNo)
{
    for (QTreeWidgetItemIterator it(Tree_Place); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == recNo) Tree_Place->setCurrentItem(*it);
}

void TForm_Ass_AssetVariance::pPlaceChosen(QTreeWidgetItem *item)
{
    if (fEditing()) return;
    vRecNo = item ? item->data(0, Qt::UserRole).toInt() : 0;
    vParent = item ? item->data(0, Qt::UserRole + 1).toInt() : 0;
    vVersion = item ? item->data(0, Qt::UserRole + 2) : QVariant();
    AclSearchExecute();
}

// The shown place's code, name and assets; browsing.
void TForm_Ass_AssetVariance::AclSearchExecute()
{
    MyEdit_Code->setText(vRecNo ? fAssPlaceCode(vRecNo) : QString());
    MyEdit_Name->setText(Tree_Place->currentItem() && vRecNo ? Tree_Place->currentItem()->text(0)
                                                             : QString());
    MyDBGrid_Asset->ClearFilter();
    pOpenAssPlaceAssets(ADO_Asset, vRecNo);
    TFormBase::AclSearchExecute();
    // The root is the company's own: neither renamed nor deleted here.
    const bool leaf = vRecNo && vParent != 0;
    AclEdit->setEnabled(leaf);
    AclDelete->setEnabled(leaf);
    AclExportAsset->setEnabled(true);
}

bool TForm_Ass_AssetVariance::fPlaceHeld()
{
    if (fAssPlaceHasChildren(vRecNo)) {
        pMsgError(QStringLiteral("برای رکورد انتخابی زیر شاخه معرفی شده است."));
        return true;
    }
    if (fAssPlaceHasCostCenters(vRecNo)) {
        pMsgError(QStringLiteral("برای رکورد انتخابی مرکز مسئولیت معرفی شده است."));
        return true;
    }
    return false;
}

void TForm_Ass_AssetVariance::AclEditExecute()
{
    if (!vRecNo || vParent == 0 || fVerbDenied(Verb::Edit) || fPlaceHeld()) return;
    vNew = false;
    pLock(false);
    AclExportAsset->setEnabled(false);
    MyEdit_Name->setFocus();
}

bool TForm_Ass_AssetVariance::fErrorInsert()
{
    if (!MyEdit_Name->text().trimmed().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان محل"));
    return true;
}

void TForm_Ass_AssetVariance::pSave()
{
    fAssSavePlace(vRecNo, vParent, MyEdit_Name->text(), vVersion);
    pLoadTree();
}

void TForm_Ass_AssetVariance::AclDeleteExecute()
{
    if (!vRecNo || vParent == 0 || fVerbDenied(Verb::Delete) || fPlaceHeld()) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pAssDeletePlace(vRecNo); })) return;
    vRecNo = vParent;
    pLoadTree();
    pBalloonStatus(8);
}

// The search text against the places' names: the first match, then the next or the previous one, round.
void TForm_Ass_AssetVariance::pFindPlace(int step)
{
    if (step == 0 || vMatches.isEmpty()) {
        vMatches.clear();
        const QString text = MyEdit_Search->text().trimmed();
        for (QTreeWidgetItemIterator it(Tree_Place); *it; ++it)
            if (text.isEmpty() || (*it)->text(0).contains(text, Qt::CaseInsensitive)) vMatches << *it;
        vMatch = vMatches.isEmpty() ? -1 : 0;
    } else {
        vMatch = (vMatch + step + int(vMatches.size())) % int(vMatches.size());
    }
    if (vMatch >= 0) Tree_Place->setCurrentItem(vMatches.at(vMatch));
}

bool TForm_Ass_AssetVariance::fImport(const QString &path)
{
    AssCountedPlaques counted;
    QString error;
    if (!fAssReadCountedPlaques(path, counted, error)) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    Edit_Path->setText(path);
    fLastCount() = counted;
    fCounted() = true;
    pOpenImported();
    return true;
}

void TForm_Ass_AssetVariance::pOpenImported()
{
    pOpenAssVariance(ADO_Imported, vRecNo, fLastCount(), AssVariance::Counted);
}

void TForm_Ass_AssetVariance::pShowVariance(AssVariance kind)
{
    if (!fCounted()) {
        pMsgError(QStringLiteral("ابتدا پلاکهای شمارش شده را از اکسل وارد کنید."));
        return;
    }
    pOpenAssVariance(ADO_Variance, vRecNo, fLastCount(), kind);
    const bool shortage = kind == AssVariance::Shortage;
    vTypeVariance = shortage ? QStringLiteral("کسری اموال") : QStringLiteral("اضافات اموال");
    Label_Variance->setText(shortage ? QStringLiteral("لیست کسری ها") : QStringLiteral("لیست اضافات"));
}
