-- The counter sales of the older shop window: a sale (header), its rows of goods or services, the factors
-- applied to its rows and the answers to its sale type's parameters; the sale types that split a row's amount
-- between the customer and an organisation; the processes each cashier may use. Users' roles read their
-- company's rows and write none of them: the sale's own SECURITY DEFINER functions write them after checking
-- the session user's rights, and the state triggers hold what a sale may still become for every writer.

SELECT Main.SP_AddRights('[[3390, 3000, "فروش فروشگاهی", 5], [3391, 3390, "پرداخت وجه", 4],
                           [3392, 3390, "برگشت از فروش", 4]]'::jsonb);

-- Sale types, their items, users and parameters: kept by the administration, read by the windows.
CREATE TABLE Sal.Tbl_salType (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    NameSalType varchar(100) NOT NULL,
    Per1 integer NOT NULL DEFAULT 100,
    Per2 integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_salType_Shares CHECK (Per1 BETWEEN 0 AND 100 AND Per2 BETWEEN 0 AND 100 AND Per1 + Per2 = 100)
);
CREATE TABLE Sal.Tbl_salType_User (
    Company integer NOT NULL,
    userid integer NOT NULL,
    refrecno integer NOT NULL,
    isDefult smallint NOT NULL DEFAULT 0 CHECK (isDefult IN (0, 1)),
    PRIMARY KEY (Company, userid, refrecno),
    FOREIGN KEY (Company, refrecno) REFERENCES Sal.Tbl_salType (Company, RecNo) ON DELETE CASCADE
);
-- One default type a user.
CREATE UNIQUE INDEX Tbl_salType_User_Default ON Sal.Tbl_salType_User (Company, userid) WHERE isDefult = 1;
CREATE TABLE Sal.Tbl_salType_Objects (
    Company integer NOT NULL,
    refrecno integer NOT NULL,
    RNObject integer NOT NULL,
    PRIMARY KEY (Company, refrecno, RNObject),
    FOREIGN KEY (Company, refrecno) REFERENCES Sal.Tbl_salType (Company, RecNo) ON DELETE CASCADE
);
CREATE TABLE Sal.Tbl_salType_Parameters (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Radif integer NOT NULL,
    ParamName varchar(150) NOT NULL,
    -- 0: the answer may stay empty.
    ParamisNull smallint NOT NULL DEFAULT 1 CHECK (ParamisNull IN (0, 1)),
    PRIMARY KEY (Company, RefRecNo, Radif),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Sal.Tbl_salType (Company, RecNo) ON DELETE CASCADE
);

-- The processes a cashier of the older shop may use: IndexTypeProcess 1 sale, 2 return.
CREATE TABLE Sal.Tbl_Store_ProcessUser (
    Company integer NOT NULL,
    UserId integer NOT NULL,
    RefProcess integer NOT NULL,
    IndexTypeProcess smallint NOT NULL CHECK (IndexTypeProcess IN (1, 2)),
    PRIMARY KEY (Company, UserId, RefProcess, IndexTypeProcess),
    FOREIGN KEY (Company, RefProcess) REFERENCES Sal.Tbl_DefineProcess (Company, RecNo) ON DELETE CASCADE
);

-- A sale. Stat 1 open, 2 temporarily paid, 3 paid (null reads as 0: a sale nothing may change); isReject 1
-- once the paid sale came back whole. Customer and warehouse are held as the text of their record numbers.
-- (An earlier patch made the table with its company and fiscal year, which the change of fiscal year reads.)
CREATE TABLE IF NOT EXISTS Sal.Tbl_StoreSal (Company integer NOT NULL, FiscalYear varchar(10));
ALTER TABLE Sal.Tbl_StoreSal
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL CHECK (RecNo > 0),
    ADD COLUMN IF NOT EXISTS no integer NOT NULL,
    ADD COLUMN IF NOT EXISTS MyDate varchar(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS SalTime varchar(20),
    ADD COLUMN IF NOT EXISTS UserId integer NOT NULL,
    ADD COLUMN IF NOT EXISTS CustomCode varchar(30) NOT NULL,
    ADD COLUMN IF NOT EXISTS CumtomBy varchar(150),
    ADD COLUMN IF NOT EXISTS RNSalType integer NOT NULL,
    ADD COLUMN IF NOT EXISTS CellarCode varchar(30),
    ADD COLUMN IF NOT EXISTS Stat integer CHECK (Stat IN (1, 2, 3)),
    ADD COLUMN IF NOT EXISTS PaiedUser integer,
    ADD COLUMN IF NOT EXISTS PaiedDate varchar(20),
    ADD COLUMN IF NOT EXISTS PaiedTime varchar(20),
    ADD COLUMN IF NOT EXISTS isReject integer NOT NULL DEFAULT 0 CHECK (isReject IN (0, 1)),
    ADD COLUMN IF NOT EXISTS RejectUser integer,
    ADD COLUMN IF NOT EXISTS RejectDate varchar(20),
    ADD COLUMN IF NOT EXISTS RejectTime varchar(20),
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    -- What the payment and the return were made under.
    ADD COLUMN IF NOT EXISTS RefProcess integer,
    ADD COLUMN IF NOT EXISTS RefRejectProcess integer,
    ADD COLUMN IF NOT EXISTS RefSaleCenter integer,
    ADD COLUMN IF NOT EXISTS RefSaleMethod integer,
    ADD COLUMN IF NOT EXISTS RefDeliverySite integer,
    ALTER COLUMN FiscalYear SET NOT NULL,
    ADD PRIMARY KEY (Company, RecNo),
    ADD FOREIGN KEY (Company, RNSalType) REFERENCES Sal.Tbl_salType (Company, RecNo),
    ADD CONSTRAINT Tbl_StoreSal_Return CHECK (isReject = 0 OR Stat = 3);
CREATE UNIQUE INDEX Tbl_StoreSal_No ON Sal.Tbl_StoreSal (Company, FiscalYear, no);
CREATE INDEX Tbl_StoreSal_Date ON Sal.Tbl_StoreSal (Company, MyDate COLLATE "C");

CREATE TABLE Sal.Tbl_StoreSal_List (
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    Radif integer NOT NULL,
    RNCellar integer NOT NULL DEFAULT 0,
    RNObject integer NOT NULL,
    RNScruple integer NOT NULL DEFAULT 0,
    Qty numeric(19,6) NOT NULL CHECK (Qty > 0),
    Rate numeric(19,4) NOT NULL CHECK (Rate >= 0),
    RNBarCode integer NOT NULL DEFAULT 0,
    INC numeric(19,4) NOT NULL DEFAULT 0,
    DEC numeric(19,4) NOT NULL DEFAULT 0,
    Per1 integer NOT NULL DEFAULT 100,
    Per2 integer NOT NULL DEFAULT 0,
    ItemKind integer NOT NULL DEFAULT 0 CHECK (ItemKind IN (0, 1)),
    CustomerFee numeric(19,4) NOT NULL DEFAULT 0,
    OrganFee numeric(19,4) NOT NULL DEFAULT 0,
    MyComment varchar(150),
    IsGift boolean NOT NULL DEFAULT false,
    PRIMARY KEY (Company, RefRecNo, Radif),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Sal.Tbl_StoreSal (Company, RecNo),
    CONSTRAINT Tbl_StoreSal_List_Shares CHECK (Per1 BETWEEN 0 AND 100 AND Per1 + Per2 = 100)
);

-- Additions (IndexType 1), deductions (2) and neutral amounts (3) applied to a sale's rows: the row's base
-- the factor was valued on (SumAmount), its parameter (Amount: an amount, a percentage or a unit price),
-- whether the user set that parameter by hand (IsChange), and the factor's amount.
CREATE TABLE Sal.Tbl_StoreSal_Avamel (
    RecNo integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Radif integer NOT NULL,
    RefBelong integer NOT NULL,
    IndexType smallint NOT NULL CHECK (IndexType IN (1, 2, 3)),
    SumAmount numeric(19,4),
    Amount numeric(19,4),
    IsChange smallint NOT NULL DEFAULT 0 CHECK (IsChange IN (0, 1)),
    AmountBelong numeric(19,4) NOT NULL DEFAULT 0,
    FOREIGN KEY (Company, RefRecNo, Radif) REFERENCES Sal.Tbl_StoreSal_List (Company, RefRecNo, Radif),
    FOREIGN KEY (Company, RefBelong) REFERENCES Sal.Tbl_DefineBelong (Company, RecNo)
);
CREATE INDEX Tbl_StoreSal_Avamel_Row ON Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif);

CREATE TABLE Sal.Tbl_StoreSal_paramValues (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Radif integer NOT NULL,
    ParamName varchar(150),
    ParamValue varchar(250),
    ParamisNull smallint,
    PRIMARY KEY (Company, RecNo, Radif),
    FOREIGN KEY (Company, RecNo) REFERENCES Sal.Tbl_StoreSal (Company, RecNo)
);

-- The warehouse notes a payment (kind 1124) and a return (1044) issued for a sale.
CREATE TABLE Sal.Tbl_StoreSal_CellarDocument (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefCellarDocument integer NOT NULL,
    IndexDocument integer NOT NULL CHECK (IndexDocument IN (1124, 1044)),
    PRIMARY KEY (Company, RefCellarDocument),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Sal.Tbl_StoreSal (Company, RecNo)
);
CREATE INDEX Tbl_StoreSal_CellarDocument_Sale ON Sal.Tbl_StoreSal_CellarDocument (Company, RefRecNo);

GRANT SELECT ON Sal.Tbl_salType, Sal.Tbl_salType_User, Sal.Tbl_salType_Objects, Sal.Tbl_salType_Parameters,
    Sal.Tbl_Store_ProcessUser, Sal.Tbl_StoreSal, Sal.Tbl_StoreSal_List, Sal.Tbl_StoreSal_Avamel,
    Sal.Tbl_StoreSal_paramValues, Sal.Tbl_StoreSal_CellarDocument TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_salType, Sal.Tbl_salType_User, Sal.Tbl_salType_Objects,
    Sal.Tbl_salType_Parameters, Sal.Tbl_Store_ProcessUser, Sal.Tbl_StoreSal, Sal.Tbl_StoreSal_List,
    Sal.Tbl_StoreSal_Avamel, Sal.Tbl_StoreSal_paramValues, Sal.Tbl_StoreSal_CellarDocument
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_salType', 'Tbl_salType_User', 'Tbl_salType_Objects', 'Tbl_salType_Parameters',
                    'Tbl_Store_ProcessUser', 'Tbl_StoreSal_List', 'Tbl_StoreSal_Avamel',
                    'Tbl_StoreSal_paramValues', 'Tbl_StoreSal_CellarDocument']) t;
-- A new sale's key comes from the key generator, for the holders of the right to enter sales.
SELECT Main.SP_ProtectTable('Sal', 'Tbl_StoreSal', 3390, NULL, NULL, 'Company', true);

COMMENT ON TABLE Sal.Tbl_StoreSal IS
    'Sales of the older shop window. Stat 1 open, 2 temporarily paid, 3 paid; isReject 1 returned. Written by Sal.SP_Tbl_StoreSal_List_Post only; held by Sal.Trg_StoreSal_State.';
COMMENT ON TABLE Sal.Tbl_StoreSal_List IS
    'The rows of an older shop sale (ItemKind 0 goods, 1 service). Written by Sal.SP_Tbl_StoreSal_List_Post and Sal.SP_StoreSal_UpdateSum; held by Sal.Trg_StoreSal_Parts_State.';
COMMENT ON TABLE Sal.Tbl_StoreSal_CellarDocument IS
    'The warehouse notes the payment (1124) and the return (1044) of an older shop sale issued.';

-- Goods baskets: a named list of goods of one warehouse that a sale takes in one step.
CREATE TABLE Sal.Tbl_StoreSal_Basket (
    Company integer NOT NULL,
    RecNo integer NOT NULL CHECK (RecNo > 0),
    BasketName varchar(150) NOT NULL CHECK (btrim(BasketName) <> ''),
    RNCellar integer NOT NULL,
    IsActive smallint CHECK (IsActive IN (0, 1)),
    PRIMARY KEY (Company, RecNo)
);
CREATE TABLE Sal.Tbl_StoreSal_Basket_List (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Radif integer NOT NULL,
    RNObject integer NOT NULL,
    RNScruple integer NOT NULL,
    Qty numeric(19,6) NOT NULL CHECK (Qty > 0),
    Rate numeric(19,4) NOT NULL CHECK (Rate > 0),
    RNBarCode integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefRecNo, Radif),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Sal.Tbl_StoreSal_Basket (Company, RecNo) ON DELETE CASCADE
);
-- The highest basket number given out in a company, taken and advanced in one statement.
CREATE TABLE Sal.Tbl_StoreSal_Basket_PK (
    Company integer PRIMARY KEY,
    pk integer NOT NULL CHECK (pk > 0)
);
GRANT SELECT ON Sal.Tbl_StoreSal_Basket, Sal.Tbl_StoreSal_Basket_List, Sal.Tbl_StoreSal_Basket_PK TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_StoreSal_Basket, Sal.Tbl_StoreSal_Basket_List,
    Sal.Tbl_StoreSal_Basket_PK FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_StoreSal_Basket', 'Tbl_StoreSal_Basket_List', 'Tbl_StoreSal_Basket_PK']) t;

COMMENT ON TABLE Sal.Tbl_StoreSal_Basket IS
    'Goods baskets (IsActive null reads as active). Written by Sal.SP_Tbl_StoreSal_Basket_List_Post and Sal.SP_StoreSal_SetBasketActive only.';
COMMENT ON TABLE Sal.Tbl_StoreSal_Basket_PK IS
    'The highest basket number given out in each company; advanced only by Sal.SP_StoreSal_NewBasket, in one statement.';
