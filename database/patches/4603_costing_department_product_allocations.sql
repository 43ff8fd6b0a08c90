-- The allocations around the station allocation: a service department's booked costs over the receiving
-- departments (standard, or actual posted at once as an allocation voucher), a production department's
-- costs over its activities (four kinds), a production station's costs over its products, and the indirect
-- cost a production station received for chosen activities over its products. All are written by their
-- definer functions only; users read them under their company's rows.

SELECT Main.SP_AddRights('[[576, 7134, "ايجاد", 5], [577, 7134, "حذف", 4],
    [7410, 7095, "تسهيم هزينه هاي توليد", null], [7407, 7410, "ثبت", 5], [7408, 7410, "حذف", 4]]');

-- A service department's allocation: giver, period, costing driver, the giving accounts' kind, the
-- receiving kinds, the run (0 standard, 1 actual) and, for the actual run, its voucher.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_HeadSharingCenter (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    RNPeriod integer NOT NULL,
    RNStation integer NOT NULL,
    RNPortion integer NOT NULL,
    TypeAccount smallint NOT NULL DEFAULT 1 CHECK (TypeAccount IN (0, 1, 2)),
    TypeSharing smallint NOT NULL DEFAULT 0 CHECK (TypeSharing IN (0, 1)),
    generative smallint NOT NULL DEFAULT 0 CHECK (generative IN (0, 1)),
    Services smallint NOT NULL DEFAULT 0 CHECK (Services IN (0, 1)),
    Office smallint NOT NULL DEFAULT 0 CHECK (Office IN (0, 1)),
    AdvertNo integer,
    RefAccounting integer,
    PRIMARY KEY (RecNo, Company)
);
CREATE INDEX IF NOT EXISTS Tbl_Cos_HeadSharingCenter_Station
    ON dbo.Tbl_Cos_HeadSharingCenter (Company, RNStation, RNPeriod);
-- A receiving department with its driver value and its share of each share column's type.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_DetailSharingCenter (
    Company integer NOT NULL,
    RefRecno integer NOT NULL,
    RNCostCenter integer NOT NULL,
    Drecno integer NOT NULL DEFAULT 0,
    Election smallint NOT NULL DEFAULT 1 CHECK (Election IN (0, 1)),
    ValuePortion numeric(19,4),
    Filde1 numeric(19,4), Filde2 numeric(19,4), Filde3 numeric(19,4),
    Filde4 numeric(19,4), Filde5 numeric(19,4), Filde6 numeric(19,4),
    PRIMARY KEY (Company, RefRecno, RNCostCenter),
    FOREIGN KEY (RefRecno, Company) REFERENCES dbo.Tbl_Cos_HeadSharingCenter (RecNo, Company) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Cos_DetailSharingCenter_Receiver
    ON dbo.Tbl_Cos_DetailSharingCenter (Company, RNCostCenter);
-- The cost-factor types of an allocation: Drecno is the share column (1 to 6) the type's shares are in,
-- 0 for a type that took no part, so a share column is always read with its own type.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_TypeMoeinSumCost (
    Company integer NOT NULL,
    RefRecno integer NOT NULL,
    RNTypeMoein integer NOT NULL,
    Drecno smallint NOT NULL DEFAULT 0 CHECK (Drecno BETWEEN 0 AND 6),
    CodeMoein varchar(30),
    Election smallint NOT NULL DEFAULT 0 CHECK (Election IN (0, 1)),
    SumCost numeric(19,4),
    PRIMARY KEY (Company, RefRecno, RNTypeMoein),
    FOREIGN KEY (RefRecno, Company) REFERENCES dbo.Tbl_Cos_HeadSharingCenter (RecNo, Company) ON DELETE CASCADE
);

-- A production department's allocation over its activities, of one of four kinds.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_HeadSharingProject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    RNPeriod integer NOT NULL,
    RNStation integer NOT NULL,
    RNPortion integer NOT NULL,
    RNProject integer NOT NULL,
    TypeAccount smallint NOT NULL DEFAULT 1 CHECK (TypeAccount IN (0, 1, 2)),
    TypeSharing smallint NOT NULL CHECK (TypeSharing BETWEEN 1 AND 4),
    PRIMARY KEY (RecNo, Company)
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_DetailSharingProject (
    Company integer NOT NULL,
    RefRecno integer NOT NULL,
    RNProject integer NOT NULL,
    Drecno integer NOT NULL DEFAULT 0,
    Election smallint NOT NULL DEFAULT 1 CHECK (Election IN (0, 1)),
    ValuePortion numeric(19,4),
    Filde1 numeric(19,4), Filde2 numeric(19,4), Filde3 numeric(19,4),
    Filde4 numeric(19,4), Filde5 numeric(19,4), Filde6 numeric(19,4),
    PRIMARY KEY (Company, RefRecno, RNProject),
    FOREIGN KEY (RefRecno, Company) REFERENCES dbo.Tbl_Cos_HeadSharingProject (RecNo, Company) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_SharingProjectSumCost (
    Company integer NOT NULL,
    RefRecno integer NOT NULL,
    RNTypeMoein integer NOT NULL,
    Drecno smallint NOT NULL DEFAULT 0 CHECK (Drecno BETWEEN 0 AND 6),
    CodeMoein varchar(30),
    Election smallint NOT NULL DEFAULT 0 CHECK (Election IN (0, 1)),
    SumCost numeric(19,4),
    PRIMARY KEY (Company, RefRecno, RNTypeMoein),
    FOREIGN KEY (RefRecno, Company) REFERENCES dbo.Tbl_Cos_HeadSharingProject (RecNo, Company) ON DELETE CASCADE
);

-- A production station's cost of one kind (0 direct wages, 1 direct overheads, 2 indirect wages,
-- 3 indirect overheads) over its products of a period: one allocation per station, period and kind.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_HeadCostSharingProduct (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    RNStation integer NOT NULL,
    RNGroupFormal integer,
    RNPeriod integer NOT NULL,
    TypeCost smallint NOT NULL CHECK (TypeCost BETWEEN 0 AND 3),
    StateCost smallint NOT NULL DEFAULT 0,
    CostFixed numeric(19,4),
    CostVariable numeric(19,4),
    PRIMARY KEY (RecNo, Company),
    UNIQUE (Company, RNStation, RNPeriod, TypeCost)
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_DetailCostSharingProduct (
    DRecNo integer GENERATED BY DEFAULT AS IDENTITY,
    Company integer NOT NULL,
    RefRecno integer NOT NULL,
    RNProduct integer NOT NULL,
    MethodsCode integer NOT NULL DEFAULT 0,
    KindOfService smallint,
    PreductionPro numeric(19,4),
    Ratio numeric(19,6),
    CostFixed numeric(19,4),
    CostVariable numeric(19,4),
    PRIMARY KEY (DRecNo, Company),
    FOREIGN KEY (RefRecno, Company) REFERENCES dbo.Tbl_Cos_HeadCostSharingProduct (RecNo, Company)
        ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Cos_DetailCostSharingProduct_Product
    ON dbo.Tbl_Cos_DetailCostSharingProduct (Company, RNProduct);

-- The indirect cost a production station received for chosen activities over its products, by a basis
-- (0 labour hours, 1 machine hours, 2 forecast quantity, 3 forecast material cost), per station, period
-- and kind.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_ProjectCostSharing (
    Id integer NOT NULL,
    Company integer NOT NULL,
    RNStation integer NOT NULL,
    RNGroupFormal integer,
    RNPeriod integer NOT NULL,
    CalculateMethodIndex smallint NOT NULL CHECK (CalculateMethodIndex BETWEEN 0 AND 3),
    KindIndex smallint NOT NULL DEFAULT 1,
    ReceivedCost numeric(19,4),
    PRIMARY KEY (Id, Company),
    UNIQUE (Company, RNStation, RNPeriod, KindIndex)
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_ProjectCostSharingDetails (
    Id integer GENERATED BY DEFAULT AS IDENTITY,
    Company integer NOT NULL,
    RefId integer NOT NULL,
    RNProduct integer NOT NULL,
    KindOfService smallint,
    MethodsCode integer NOT NULL DEFAULT 0,
    Basis numeric(19,4),
    TotalSum numeric(19,4),
    PRIMARY KEY (Id, Company),
    FOREIGN KEY (RefId, Company) REFERENCES dbo.Tbl_Cos_ProjectCostSharing (Id, Company) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_ProjectCostSharingProjects (
    Company integer NOT NULL,
    RefId integer NOT NULL,
    RNProject integer NOT NULL,
    PRIMARY KEY (Company, RefId, RNProject),
    FOREIGN KEY (RefId, Company) REFERENCES dbo.Tbl_Cos_ProjectCostSharing (Id, Company) ON DELETE CASCADE
);

-- The receiving lines a user took out of a station allocation's run (0 standard, 1 actual): the run's
-- later saves spread over the others until they are brought back.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Cos_SharingStationsLeftOut (
    Company integer NOT NULL,
    RefId integer NOT NULL,
    Actual smallint NOT NULL CHECK (Actual IN (0, 1)),
    RNStation integer NOT NULL,
    RNProject integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefId, Actual, RNStation, RNProject),
    FOREIGN KEY (RefId, Company) REFERENCES dbo.Tbl_Cos_HeadSharingStations (Id, Company) ON DELETE CASCADE
);

GRANT SELECT ON dbo.Tbl_Cos_SharingStationsLeftOut, dbo.Tbl_Cos_HeadSharingCenter, dbo.Tbl_Cos_DetailSharingCenter, dbo.Tbl_Cos_TypeMoeinSumCost,
    dbo.Tbl_Cos_HeadSharingProject, dbo.Tbl_Cos_DetailSharingProject, dbo.Tbl_Cos_SharingProjectSumCost,
    dbo.Tbl_Cos_HeadCostSharingProduct, dbo.Tbl_Cos_DetailCostSharingProduct, dbo.Tbl_Cos_ProjectCostSharing,
    dbo.Tbl_Cos_ProjectCostSharingDetails, dbo.Tbl_Cos_ProjectCostSharingProjects TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Cos_SharingStationsLeftOut', 'Tbl_Cos_HeadSharingCenter', 'Tbl_Cos_DetailSharingCenter', 'Tbl_Cos_TypeMoeinSumCost',
                    'Tbl_Cos_HeadSharingProject', 'Tbl_Cos_DetailSharingProject', 'Tbl_Cos_SharingProjectSumCost',
                    'Tbl_Cos_HeadCostSharingProduct', 'Tbl_Cos_DetailCostSharingProduct',
                    'Tbl_Cos_ProjectCostSharing', 'Tbl_Cos_ProjectCostSharingDetails',
                    'Tbl_Cos_ProjectCostSharingProjects']) AS t;

-- The station allocations' vouchers were recorded as kind 2, the automatic allocation's kind, whose keys
-- come from another table: a station allocation whose key an automatic one had was refused as posted.
-- They are kind 3 now (the service departments' kind 4).
UPDATE Acc.Tbl_PostedDocuments d SET DocumentKind = 3
  FROM dbo.Tbl_Cos_HeadSharingStations h
 WHERE d.Company = h.Company AND d.DocumentKind = 2 AND d.RNDocument = h.Id AND d.RefRecNo = h.RefAccounting;
