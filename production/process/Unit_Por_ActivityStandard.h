#pragma once

// Production processes: the product (a goods item and its making method, or for contract and toll
// production a service, under a sale contract when one is chosen), active or closed, and the stations the
// product passes through, each with the products it puts out (main product, by-products and normal waste,
// each with its method) and its standard activities (a project with a count, a time and a cost per unit).
// Its reads and writes, and what the save holds, are in Unit_Por_ActivityStandardData.

#include <QDialog>
#include <QJsonObject>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TForm_Por_ActivityStandard : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RightNew = 7260;
    static constexpr int RightEdit = 7261;
    static constexpr int RightDelete = 7262;

    explicit TForm_Por_ActivityStandard(QWidget *parent = nullptr);

    QComboBox *Combo_Process; // the saved processes; the first entry starts a new one
    QButtonGroup
        *Group_Basis; // «مبنای تولید»: 1 the company's own production, 2 contract and toll production
    QLineEdit *Edit_Code; // «کد :», the next of the company's when empty
    QLineEdit *MyEdit_NameActivity;
    QLineEdit *Edit_Treaty; // «قرارداد:», chosen in «ليست قرادادها»
    int vRefTreaty = 0;
    QVariant vVersion; // the shown process's, read with it
    QLabel *Label_Product;    // «نام کالا :» or «نام خدمت :» by the basis
    QComboBox *Combo_Product; // goods for basis 1, services for basis 2
    QSpinBox *Spin_Method;
    QCheckBox *Check_Active;
    QComboBox *Combo_Station;
    QSpinBox *Spin_Priority;
    QTableWidget *Grid_Stations; // centre key in column 0's data, the station's key, products and activities
                                 // beside it
    // The current station's products: type, goods item and its method.
    QComboBox *Combo_ProductType;
    QComboBox *Combo_StationProduct;
    QSpinBox *Spin_StationMethod;
    QTableWidget *Grid_Products;
    QComboBox *Combo_Project; // the company's active projects, the activities a station may have
    QDoubleSpinBox *Spin_Value;
    QLineEdit *Edit_TimeProject;
    QDoubleSpinBox *Spin_RateProject;
    QLineEdit *Edit_ActivityDes;
    QTableWidget *Grid_Activities; // the current station's activities
    QLineEdit *Edit_ProjectBarcode; // «بارکد پروژه...»: a project's code read or typed adds its activity
    QLabel *Label_ActivityTotals; // the station's activities' count and cost of a unit, summed

    void pLoadProcesses(int current = 0);
    void pLoadProcess();
    // Appends the stored stations of a process, with their activities, to the grid; with keys, also their
    // keys and products (a paste takes neither).
    void pAppendStations(int process, bool withKeys = true);
    // The basis; refills the product list and relabels it.
    void pSetBasis(int basis);
    // The station product picker on the process's item and method while a main product is chosen.
    void pSuggestStationProduct();
    // The contract; an empty code and title take the contract's number and title.
    void pSetTreaty(int treaty);
    bool fPickTreaty();
    void pInsertStation();
    // Refused while the station has products or activities.
    bool fDeleteStation();
    void pInsertProduct();
    void pDeleteProduct();
    void pInsertActivity();
    // The activity of the project whose code is typed in the barcode box (a code of the projects' length),
    // with the values in the entry boxes; the box is emptied.
    void pInsertScannedActivity();
    void pDeleteActivity();
    void pShowActivities();
    bool fSave();
    bool fDelete();
    // "کپی" remembers the shown process; "چسباندن" then puts its stored stations and their activities into
    // the process shown as new stations (not its products), to be saved with it.
    QPushButton *Button_Copy;
    int vCopyFrom = 0;
    void pCopyOrPaste();
    // Print (1) or preview (2) of the shown process's stations and activities.
    void pPrint(int mode);

    // Escape or the close box with the shown process changed asks whether to save it first.
    void reject() override;

private:
    QJsonObject vSnapshot; // the shown process as loaded or saved
    // What the save would store of the shown process.
    QJsonObject fState() const;
    void pFillProducts();
};
