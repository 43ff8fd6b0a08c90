-- Companies and fiscal years: the tax-office lists of the company form, the date basis the fiscal-year
-- definition reads, and the tables whose rows count as use of a fiscal year. Tables of modules built later
-- get only the columns read here; their owners add the rest.

CREATE SCHEMA IF NOT EXISTS Acc;
CREATE SCHEMA IF NOT EXISTS Sal;
CREATE SCHEMA IF NOT EXISTS Clr;

-- The system's date basis: 1 solar, 2 Gregorian, 0 or -1 none chosen.
ALTER TABLE Main.Tbl_SystemManager ADD COLUMN IF NOT EXISTS Lang integer;

-- Tax provinces and districts: a province row has Code = OstanCode * 100000, its districts share the
-- OstanCode and have other codes.
CREATE TABLE IF NOT EXISTS Acc.Tbl_DefineFiscalDomain (
    ID integer PRIMARY KEY,
    Name varchar(100),
    Code integer,
    OstanCode integer
);

-- General tax administrations of a province.
CREATE TABLE IF NOT EXISTS Acc.Tbl_OfficeKol (
    OfficeCode integer PRIMARY KEY,
    OfficeName varchar(200),
    ProvinceCode integer
);

-- Two users adding the next year at once must not both succeed.
CREATE UNIQUE INDEX IF NOT EXISTS UX_Main_DefineFiscalYear_Start
    ON Tbl_Main_DefineFiscalYear (Company, StartFiscalYear);

-- Business tables whose rows tie a fiscal year (by its start date) to a module.
CREATE TABLE IF NOT EXISTS Tbl_Fee_MonthFee (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Sal.Tbl_HeadDocument (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Sal.Tbl_StoreSal (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Sal.Tbl_HeadSalePrice (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Sal.Tbl_HeadCommission (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Ass_HeadModify (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Ass_HeadExport (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Ass_HeadAsset (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Clr_DetailDocument (Company integer NOT NULL, DFiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Clr_HeadDocument (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Clr_PeriodInventory (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Clr_StandardPeriod (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Clr.Tbl_HeadOrderBuy (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Clr.Tbl_HeadWeight (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Exr_HeadDocument (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Exr_HeadDocuments (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Exr_HeadInvoice (Company integer NOT NULL, FiscalYear varchar(10));
CREATE TABLE IF NOT EXISTS Tbl_Exr_HeadVariance (Company integer NOT NULL, FiscalYear varchar(10));
-- A table made by an earlier patch may lack the column read here.
ALTER TABLE Tbl_Fee_MonthFee ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Sal.Tbl_HeadDocument ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Sal.Tbl_StoreSal ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Sal.Tbl_HeadSalePrice ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Sal.Tbl_HeadCommission ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Ass_HeadModify ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Ass_HeadExport ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Ass_HeadAsset ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Clr_DetailDocument ADD COLUMN IF NOT EXISTS DFiscalYear varchar(10);
ALTER TABLE Tbl_Clr_HeadDocument ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Clr_PeriodInventory ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Clr_StandardPeriod ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Clr.Tbl_HeadOrderBuy ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Clr.Tbl_HeadWeight ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Exr_HeadDocument ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Exr_HeadDocuments ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Exr_HeadInvoice ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);
ALTER TABLE Tbl_Exr_HeadVariance ADD COLUMN IF NOT EXISTS FiscalYear varchar(10);

GRANT USAGE ON SCHEMA Acc, Sal, Clr TO tarvanel_user;
GRANT SELECT ON Acc.Tbl_DefineFiscalDomain, Acc.Tbl_OfficeKol, Tbl_Fee_MonthFee, Sal.Tbl_HeadDocument,
    Sal.Tbl_StoreSal, Sal.Tbl_HeadSalePrice, Sal.Tbl_HeadCommission, Tbl_Ass_HeadModify, Tbl_Ass_HeadExport,
    Tbl_Ass_HeadAsset, Tbl_Clr_DetailDocument, Tbl_Clr_HeadDocument, Tbl_Clr_PeriodInventory,
    Tbl_Clr_StandardPeriod, Clr.Tbl_HeadOrderBuy, Clr.Tbl_HeadWeight, Tbl_Exr_HeadDocument,
    Tbl_Exr_HeadDocuments, Tbl_Exr_HeadInvoice, Tbl_Exr_HeadVariance
    TO tarvanel_user;
-- The writes of the two forms; the triggers of Trg_Main_CompanyAndFiscalYear check the rights on them.
GRANT INSERT, DELETE ON Tbl_Main_DefineFiscalYear TO tarvanel_user;
GRANT UPDATE (KindOfCompany, CompanyKind, NameCompany, NationalCode, RegistryNo, RegistryDate, PostalCode,
    TelCode, TelCompany, Fax, AddressCompany, CompanyOwner, Nationality, TypeSabte, UserName, TypeBand,
    EconomicCode, IndexKindPay, NationalCode1, Name1, Family1, Job1, NationalCode2, Name2, Family2, Job2,
    RefDomain, OfficeKolCode, SecurePassword)
    ON Tbl_Main_DefineCompany TO tarvanel_user;
