-- Warehouse documents: the settings of each document kind per company, the documents' headers and rows,
-- the users' staging rows, the rights of each kind and the on-hand stock the documents keep. Users' roles
-- write documents only through the server functions of database/objects/warehouse (they check the kind's
-- rights, number the document under the shared lock and move the stock), and read only the kinds whose
-- documents they may see. Stock changes by delta in the saving transaction (Clr.Trg_Clr_DetailStock).

-- Settings of each kind (created earlier with the kind and its title only).
ALTER TABLE Tbl_Clr_SetupDocuments
    ADD COLUMN IF NOT EXISTS NameCellar varchar(100),
    ADD COLUMN IF NOT EXISTS KindCellar varchar(100),
    ADD COLUMN IF NOT EXISTS Cellar smallint,
    ADD COLUMN IF NOT EXISTS NameFormal varchar(100),
    ADD COLUMN IF NOT EXISTS StateFormal varchar(100),
    ADD COLUMN IF NOT EXISTS IndexBase varchar(200),
    ADD COLUMN IF NOT EXISTS DefaultBase varchar(10),
    ADD COLUMN IF NOT EXISTS PrDate smallint,
    ADD COLUMN IF NOT EXISTS ExDate smallint,
    ADD COLUMN IF NOT EXISTS RowReceipt smallint,
    ADD COLUMN IF NOT EXISTS RowFormal smallint,
    ADD COLUMN IF NOT EXISTS RowMoein smallint,
    ADD COLUMN IF NOT EXISTS CostCenter smallint,
    ADD COLUMN IF NOT EXISTS Project smallint,
    ADD COLUMN IF NOT EXISTS RowCostCenter smallint,
    ADD COLUMN IF NOT EXISTS RowProject smallint,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RowSerial smallint,
    ADD COLUMN IF NOT EXISTS CodeSpecial smallint,
    ADD COLUMN IF NOT EXISTS DocumentSpecies varchar(10),
    ADD COLUMN IF NOT EXISTS SaveObjectDetails smallint,
    -- 1: an issue of this kind may take stock below zero where the warehouse allows it too.
    ADD COLUMN IF NOT EXISTS AllowNegative smallint NOT NULL DEFAULT 0 CHECK (AllowNegative IN (0, 1));
DELETE FROM Tbl_Clr_SetupDocuments s
 WHERE s.IndexKind IS NULL
    OR EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments o
                WHERE o.Company = s.Company AND o.IndexKind = s.IndexKind AND o.ctid < s.ctid);
ALTER TABLE Tbl_Clr_SetupDocuments ALTER COLUMN IndexKind SET NOT NULL;
DROP INDEX IF EXISTS Tbl_Clr_SetupDocuments_Kind;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_setupdocuments_pkey') THEN
        ALTER TABLE Tbl_Clr_SetupDocuments ADD CONSTRAINT Tbl_Clr_SetupDocuments_pkey PRIMARY KEY (Company, IndexKind);
    END IF;
END $$;

-- 1: documents may take this warehouse's stock below zero where their kind allows it too.
ALTER TABLE Tbl_Clr_DefineCellar
    ADD COLUMN IF NOT EXISTS AllowNegative smallint NOT NULL DEFAULT 0 CHECK (AllowNegative IN (0, 1));

-- The rights of each kind: the view right lists it in the kind chooser and lets its documents be read; the
-- others are the rights of its operations. 0: no such right (the operation asks for right 0, which no one
-- holds). Fixed by the system, the same for every company.
CREATE TABLE IF NOT EXISTS Clr.Tbl_DocumentKindRights (
    IndexDocument integer PRIMARY KEY,
    ViewRight integer NOT NULL DEFAULT 0,
    InsertRight integer NOT NULL DEFAULT 0,
    EditRight integer NOT NULL DEFAULT 0,
    DeleteRight integer NOT NULL DEFAULT 0,
    PricingRight integer NOT NULL DEFAULT 0,
    AccountRight integer NOT NULL DEFAULT 0,
    Icon integer NOT NULL DEFAULT 0
);
INSERT INTO Clr.Tbl_DocumentKindRights (IndexDocument, ViewRight, InsertRight, EditRight, DeleteRight,
                                        PricingRight, AccountRight, Icon)
VALUES (1001, 1054, 1055, 1056, 1057, 1058, 4041, 21), (1002, 1059, 1060, 1061, 1062, 1063, 4042, 23),
       (1003, 1064, 1065, 1066, 1067, 1068, 4043, 24), (1004, 1104, 1105, 1106, 1107, 1108, 4053, 38),
       (1005, 1241, 1242, 1243, 1244, 1245, 4048, 31), (1006, 1139, 1140, 1141, 1142, 1143, 4057, 43),
       (1007, 1159, 1160, 1161, 1162, 1163, 4061, 48), (1008, 1169, 1170, 1171, 1172, 1173, 4063, 50),
       (1010, 1199, 1200, 1201, 1202, 1203, 4071, 62), (1011, 1204, 1205, 1206, 1207, 1208, 4072, 63),
       (1012, 1214, 1215, 1216, 1217, 1218, 4050, 34), (1013, 2101, 0, 0, 0, 0, 0, 55),
       (1014, 2101, 0, 0, 0, 0, 0, 56), (1016, 2101, 0, 0, 0, 0, 0, 48), (1017, 2101, 0, 0, 0, 0, 0, 45),
       (1091, 2101, 0, 0, 0, 0, 0, 25), (1092, 2101, 0, 0, 0, 0, 0, 26),
       (1015, 1179, 1180, 1181, 1182, 1183, 4063, 36), (1041, 1089, 1090, 1091, 1092, 1093, 4066, 57),
       (1042, 1094, 1095, 1096, 1097, 1098, 4067, 58), (1043, 1109, 1110, 1111, 1112, 1113, 4054, 39),
       (1044, 1129, 1130, 1131, 1132, 1133, 4047, 28), (1045, 1144, 1145, 1146, 1147, 1148, 4058, 44),
       (1081, 1069, 1070, 1071, 1072, 1073, 4044, 25), (1082, 1074, 1075, 1076, 1077, 1078, 4045, 26),
       (1083, 1114, 1115, 1116, 1117, 1118, 4055, 40), (1084, 1119, 1120, 1121, 1122, 1123, 4049, 32),
       (1085, 1149, 1150, 1151, 1152, 1153, 4059, 45), (1121, 1079, 1080, 1081, 1082, 1083, 4064, 55),
       (1122, 1084, 1085, 1086, 1087, 1088, 4065, 56), (1123, 1099, 1100, 1101, 1102, 1103, 4052, 37),
       (1124, 1124, 1125, 1126, 1127, 1128, 4046, 27), (1125, 1134, 1135, 1136, 1137, 1138, 4056, 42),
       (1126, 1154, 1155, 1156, 1157, 1158, 4060, 47), (1127, 1164, 1165, 1166, 1167, 1168, 4062, 49),
       (1129, 1184, 1185, 1186, 1187, 1188, 4068, 59), (1130, 1189, 1190, 1191, 1192, 1193, 4069, 60),
       (1131, 1194, 1195, 1196, 1197, 1198, 4070, 61), (1132, 0, 1210, 1211, 1212, 1213, 4074, 0),
       (1133, 1219, 1220, 1221, 1222, 1223, 4051, 33), (1134, 1174, 1175, 1176, 1177, 1178, 4062, 93),
       (1135, 1400, 1401, 1402, 1403, 1404, 1405, 47), (1136, 1406, 1407, 1408, 1409, 1410, 1411, 25),
       (1160, 1305, 1306, 1307, 1308, 1309, 4075, 93), (1162, 0, 1225, 1226, 1227, 0, 4073, 0),
       (1167, 2135, 2131, 2132, 2133, 2134, 2144, 100), (1168, 2152, 2136, 2137, 2138, 2139, 2145, 107),
       (1169, 2146, 2147, 2148, 2149, 2150, 2151, 69), (1172, 0, 1395, 1396, 1397, 0, 0, 0)
ON CONFLICT (IndexDocument) DO NOTHING;
GRANT SELECT ON Clr.Tbl_DocumentKindRights TO tarvanel_user;

-- Document headers (created earlier with the columns the numbering and fiscal-year checks read).
ALTER TABLE Tbl_Clr_HeadDocument
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS DayNo integer,
    ADD COLUMN IF NOT EXISTS IndexBase integer,
    ADD COLUMN IF NOT EXISTS RNCellar integer,
    ADD COLUMN IF NOT EXISTS RNFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupCostFormal integer,
    ADD COLUMN IF NOT EXISTS RNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS RNCostCenter integer,
    ADD COLUMN IF NOT EXISTS RNProject integer,
    ADD COLUMN IF NOT EXISTS DateDetection varchar(10),
    ADD COLUMN IF NOT EXISTS NoDetection varchar(50),
    ADD COLUMN IF NOT EXISTS SumPrice numeric(19,4),
    ADD COLUMN IF NOT EXISTS IndexState smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS SeconderID integer,
    ADD COLUMN IF NOT EXISTS PricerID integer,
    ADD COLUMN IF NOT EXISTS AutoPrice smallint,
    ADD COLUMN IF NOT EXISTS PriceMethod integer,
    ADD COLUMN IF NOT EXISTS FullDes text,
    ADD COLUMN IF NOT EXISTS System smallint,
    ADD COLUMN IF NOT EXISTS RefSale integer,
    ADD COLUMN IF NOT EXISTS RefTreaty integer,
    ADD COLUMN IF NOT EXISTS Selected smallint,
    ADD COLUMN IF NOT EXISTS RefMaster integer,
    ADD COLUMN IF NOT EXISTS ModifyUser varchar(128),
    ADD COLUMN IF NOT EXISTS ModifyDate varchar(30),
    ADD COLUMN IF NOT EXISTS RqstDate varchar(10),
    ADD COLUMN IF NOT EXISTS RegistryKey integer,
    ADD COLUMN IF NOT EXISTS RefIndexBase integer,
    ADD COLUMN IF NOT EXISTS SumValues numeric(19,4),
    ADD COLUMN IF NOT EXISTS DetailCount integer,
    ADD COLUMN IF NOT EXISTS Statuspost smallint,
    ADD COLUMN IF NOT EXISTS RefDocument integer,
    -- The edit lock: the session (backend) holding it and its user; free when that session is gone.
    ADD COLUMN IF NOT EXISTS LockPid integer,
    ADD COLUMN IF NOT EXISTS LockUserID integer;
ALTER TABLE Tbl_Clr_HeadDocument ALTER COLUMN RecNo SET NOT NULL, ALTER COLUMN DocumentNo SET NOT NULL,
    ALTER COLUMN FiscalYear SET NOT NULL, ALTER COLUMN DocumentDate SET NOT NULL,
    ALTER COLUMN IndexDocument SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_headdocument_pkey') THEN
        ALTER TABLE Tbl_Clr_HeadDocument ADD CONSTRAINT Tbl_Clr_HeadDocument_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Clr_HeadDocument ADD CONSTRAINT Tbl_Clr_HeadDocument_State CHECK (IndexState BETWEEN 0 AND 5);
    END IF;
END $$;
-- One number per company, year, kind and warehouse, whoever saves.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Number
    ON Tbl_Clr_HeadDocument (Company, FiscalYear, IndexDocument, (coalesce(RNCellar, 0)), DocumentNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Date ON Tbl_Clr_HeadDocument (Company, FiscalYear, DocumentDate);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Cellar ON Tbl_Clr_HeadDocument (Company, RNCellar, FiscalYear);

-- Document rows (created earlier with the fiscal-year column only).
ALTER TABLE Tbl_Clr_DetailDocument
    ADD COLUMN IF NOT EXISTS DRecNo integer,
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS Row integer,
    ADD COLUMN IF NOT EXISTS RecNoAdvert integer,
    ADD COLUMN IF NOT EXISTS IndexAdvert integer,
    ADD COLUMN IF NOT EXISTS AdvertNo bigint,
    ADD COLUMN IF NOT EXISTS RNBarCode integer,
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS RNService integer,
    ADD COLUMN IF NOT EXISTS KindOfService integer,
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS RNDFormal integer,
    ADD COLUMN IF NOT EXISTS RNDCostCenter integer,
    ADD COLUMN IF NOT EXISTS RNDProject integer,
    ADD COLUMN IF NOT EXISTS AccRNMoein integer,
    ADD COLUMN IF NOT EXISTS AccDes varchar(500),
    ADD COLUMN IF NOT EXISTS RecNoReceipt integer,
    ADD COLUMN IF NOT EXISTS IndexReceipt integer,
    ADD COLUMN IF NOT EXISTS NoReceipt integer,
    ADD COLUMN IF NOT EXISTS PrDate varchar(10),
    ADD COLUMN IF NOT EXISTS ExDate varchar(10),
    ADD COLUMN IF NOT EXISTS ValueTotal numeric(19,4),
    ADD COLUMN IF NOT EXISTS Value numeric(19,4),
    ADD COLUMN IF NOT EXISTS ConfDate varchar(10),
    ADD COLUMN IF NOT EXISTS PriValue numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ForValue numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Des varchar(200),
    ADD COLUMN IF NOT EXISTS DIndexState smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefWeight integer,
    ADD COLUMN IF NOT EXISTS DDocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS DDayNo integer,
    ADD COLUMN IF NOT EXISTS DIndexDocument integer,
    ADD COLUMN IF NOT EXISTS DRNCellar integer,
    ADD COLUMN IF NOT EXISTS RNPhysical integer,
    ADD COLUMN IF NOT EXISTS SerialObject varchar(100),
    ADD COLUMN IF NOT EXISTS DRNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS DRNGroupCostFormal integer,
    ADD COLUMN IF NOT EXISTS DRNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS DetectNumber integer,
    ADD COLUMN IF NOT EXISTS MethodsCode integer,
    ADD COLUMN IF NOT EXISTS DRefMaster integer,
    ADD COLUMN IF NOT EXISTS DRegistryKey integer;
ALTER TABLE Tbl_Clr_DetailDocument ALTER COLUMN DRecNo SET NOT NULL, ALTER COLUMN RefRecNo SET NOT NULL,
    ALTER COLUMN DIndexDocument SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_detaildocument_pkey') THEN
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_pkey PRIMARY KEY (Company, DRecNo);
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_Head
            FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadDocument (Company, RecNo);
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_Object
            FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo);
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_Unit
            FOREIGN KEY (Company, RNScruple) REFERENCES Tbl_Clr_DefineScruple (Company, RecNo);
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_State
            CHECK (DIndexState BETWEEN 0 AND 5);
    END IF;
END $$;
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Head ON Tbl_Clr_DetailDocument (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Object ON Tbl_Clr_DetailDocument (Company, RNObject, DRNCellar);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Base ON Tbl_Clr_DetailDocument (Company, RecNoAdvert)
    WHERE RecNoAdvert > 0;

-- On-hand stock in the main unit per company, warehouse, item and physical place (0: no place), kept by
-- the trigger of the rows; Clr.Fun_RecomputeStock gives the same figures from the documents.
CREATE TABLE IF NOT EXISTS Clr.Tbl_Stock (
    Company integer NOT NULL,
    RNCellar integer NOT NULL,
    RNObject integer NOT NULL,
    RNPhysical integer NOT NULL DEFAULT 0,
    Qty numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RNCellar, RNObject, RNPhysical)
);
GRANT SELECT ON Clr.Tbl_Stock TO tarvanel_user;

-- What the quantity confirmation and its cancellation read of inventory costing, which adds the rest: the
-- price rows of a document row and the row's entries in the priced stock card.
CREATE TABLE IF NOT EXISTS Tbl_Clr_DetailPrice (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    IndexKind smallint,
    Tot numeric(19,4),
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailPrice_Row ON Tbl_Clr_DetailPrice (Company, RefRecNo);
ALTER TABLE Tbl_Clr_CardexObject ADD COLUMN IF NOT EXISTS RefDRecNo integer;
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Row ON Tbl_Clr_CardexObject (Company, RefDRecNo);
GRANT SELECT ON Tbl_Clr_DetailPrice TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_DetailPrice', NULL, NULL, NULL, 'Company', true);

-- The staging rows of the document each user is editing (created earlier with the owner's columns).
-- Passing data, unlogged; each user reads and writes only the user's own rows.
ALTER TABLE Tbl_Clr_TempExportation
    ADD COLUMN IF NOT EXISTS AutoNumber integer GENERATED BY DEFAULT AS IDENTITY,
    ADD COLUMN IF NOT EXISTS Row integer,
    ADD COLUMN IF NOT EXISTS DRecNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RecNoAdvert integer,
    ADD COLUMN IF NOT EXISTS IndexAdvert integer,
    ADD COLUMN IF NOT EXISTS NameAdvert varchar(50),
    ADD COLUMN IF NOT EXISTS AdvertNo bigint,
    ADD COLUMN IF NOT EXISTS RNBarCode integer,
    ADD COLUMN IF NOT EXISTS BarCode varchar(100),
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS CodeObject varchar(100),
    ADD COLUMN IF NOT EXISTS NameObject varchar(2000),
    ADD COLUMN IF NOT EXISTS KindOfService integer,
    ADD COLUMN IF NOT EXISTS NameKindOf varchar(100),
    ADD COLUMN IF NOT EXISTS MethodsCode integer,
    ADD COLUMN IF NOT EXISTS StylePrice smallint,
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS NameScruple varchar(50),
    ADD COLUMN IF NOT EXISTS PriScruple integer,
    ADD COLUMN IF NOT EXISTS ForScruple integer,
    ADD COLUMN IF NOT EXISTS Each numeric(19,8),
    ADD COLUMN IF NOT EXISTS Equal numeric(19,8),
    ADD COLUMN IF NOT EXISTS ActiveTolerance smallint,
    ADD COLUMN IF NOT EXISTS Tolerance smallint,
    ADD COLUMN IF NOT EXISTS Value varchar(50),
    ADD COLUMN IF NOT EXISTS ValueTotal varchar(50),
    ADD COLUMN IF NOT EXISTS PriValue numeric(19,4),
    ADD COLUMN IF NOT EXISTS ForValue numeric(19,4),
    ADD COLUMN IF NOT EXISTS ActivePrDate smallint,
    ADD COLUMN IF NOT EXISTS ActiveExDate smallint,
    ADD COLUMN IF NOT EXISTS PrDate varchar(10),
    ADD COLUMN IF NOT EXISTS ExDate varchar(10),
    ADD COLUMN IF NOT EXISTS ConfDate varchar(10),
    ADD COLUMN IF NOT EXISTS Des varchar(200),
    ADD COLUMN IF NOT EXISTS RNFormal integer,
    ADD COLUMN IF NOT EXISTS CodeFormal varchar(30),
    ADD COLUMN IF NOT EXISTS NameFormal varchar(50),
    ADD COLUMN IF NOT EXISTS DRNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS RNCostCenter integer,
    ADD COLUMN IF NOT EXISTS CodeCostCenter varchar(30),
    ADD COLUMN IF NOT EXISTS NameCostCenter varchar(200),
    ADD COLUMN IF NOT EXISTS DRNGroupCostFormal integer,
    ADD COLUMN IF NOT EXISTS RNProject integer,
    ADD COLUMN IF NOT EXISTS CodeProject varchar(30),
    ADD COLUMN IF NOT EXISTS NameProject varchar(200),
    ADD COLUMN IF NOT EXISTS DRNGroupProjectFormal integer,
    ADD COLUMN IF NOT EXISTS CodeMoein varchar(10),
    ADD COLUMN IF NOT EXISTS RecNoReceipt integer,
    ADD COLUMN IF NOT EXISTS IndexReceipt integer,
    ADD COLUMN IF NOT EXISTS NoReceipt integer,
    ADD COLUMN IF NOT EXISTS NameReceipt varchar(50),
    ADD COLUMN IF NOT EXISTS RNPhysical integer,
    ADD COLUMN IF NOT EXISTS NamePhysical varchar(100),
    ADD COLUMN IF NOT EXISTS DRNCellar integer,
    ADD COLUMN IF NOT EXISTS RefWeight integer,
    ADD COLUMN IF NOT EXISTS WeightNo integer,
    ADD COLUMN IF NOT EXISTS SerialObject varchar(100),
    ADD COLUMN IF NOT EXISTS MinBacklog numeric(19,4),
    ADD COLUMN IF NOT EXISTS MaxBacklog numeric(19,4),
    ADD COLUMN IF NOT EXISTS AceOrdered numeric(19,4),
    ADD COLUMN IF NOT EXISTS AceNick numeric(19,4),
    ADD COLUMN IF NOT EXISTS RateSurvey numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotSurvey numeric(19,4),
    ADD COLUMN IF NOT EXISTS RateActual numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotActual numeric(19,4),
    ADD COLUMN IF NOT EXISTS RateRepair numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotRepair numeric(19,4),
    ADD COLUMN IF NOT EXISTS DIndexState smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS UseRecNo smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SaveRecord smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS Debris numeric(19,4),
    ADD COLUMN IF NOT EXISTS DetectNumber integer,
    ADD COLUMN IF NOT EXISTS Standard smallint,
    ADD COLUMN IF NOT EXISTS DRefMaster integer,
    ADD COLUMN IF NOT EXISTS DRegistryKey integer,
    ADD COLUMN IF NOT EXISTS Cent smallint,
    ADD COLUMN IF NOT EXISTS Level1 smallint,
    ADD COLUMN IF NOT EXISTS Level2 smallint,
    ADD COLUMN IF NOT EXISTS Level3 smallint,
    ADD COLUMN IF NOT EXISTS Level4 smallint,
    ADD COLUMN IF NOT EXISTS RNDocument integer;
DELETE FROM Tbl_Clr_TempExportation WHERE UserID IS NULL;
ALTER TABLE Tbl_Clr_TempExportation ALTER COLUMN UserID SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_tempexportation_pkey') THEN
        ALTER TABLE Tbl_Clr_TempExportation ADD CONSTRAINT Tbl_Clr_TempExportation_pkey PRIMARY KEY (AutoNumber);
    END IF;
END $$;
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Clr_TempExportation TO tarvanel_user;
GRANT USAGE ON SEQUENCE tbl_clr_tempexportation_autonumber_seq TO tarvanel_user;

-- The session's user of its own company; null for any other role.
CREATE OR REPLACE FUNCTION Clr.Fun_SessionUser()
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT UserID FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1
$$;
REVOKE ALL ON FUNCTION Clr.Fun_SessionUser() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_SessionUser() TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_SessionUser IS
    'The user id of the session own role. Called by the row security of the warehouse staging rows.';

-- The kinds whose documents the session's user may read: those of a view, insert or edit right the user
-- holds. Worked out once per statement by the row security below.
CREATE OR REPLACE FUNCTION Clr.Fun_ReadableKinds()
RETURNS integer[] LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(array_agg(DISTINCT r.IndexDocument), '{}')
      FROM Clr.Tbl_DocumentKindRights r
      JOIN dbo.Tbl_Main_DefineAccessUser a ON a.StateIndex IN (r.ViewRight, r.InsertRight, r.EditRight)
                                         AND a.StateIndex <> 0
      JOIN dbo.Tbl_Main_DefineUser u ON u.Company = a.Company AND u.UserID = a.UserID
     WHERE u.SQLUserName = session_user::text AND u.Active = 1
$$;
REVOKE ALL ON FUNCTION Clr.Fun_ReadableKinds() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ReadableKinds() TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_ReadableKinds IS
    'The warehouse document kinds the session user may read (view, insert or edit right). Called by the row security of the document tables.';

-- Users' roles read documents only; every write goes through the definer functions. Settings need 1240.
GRANT SELECT ON Tbl_Clr_HeadDocument, Tbl_Clr_DetailDocument TO tarvanel_user;
GRANT INSERT, UPDATE, DELETE ON Tbl_Clr_SetupDocuments TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_HeadDocument', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_DetailDocument', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_SetupDocuments', 1240, 1240, 1240, 'Company', true);
SELECT Main.SP_ProtectTable('Clr', 'Tbl_Stock', NULL, NULL, NULL, 'Company', true);
-- Scratch rows need no right: each user writes the user's own (the policy below).
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_TempExportation', NULL, NULL, NULL, 'Company', true);
DROP POLICY IF EXISTS Kind_Read ON Tbl_Clr_HeadDocument;
CREATE POLICY Kind_Read ON Tbl_Clr_HeadDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (IndexDocument = ANY ((SELECT Clr.Fun_ReadableKinds())::integer[]));
DROP POLICY IF EXISTS Kind_Read ON Tbl_Clr_DetailDocument;
CREATE POLICY Kind_Read ON Tbl_Clr_DetailDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (DIndexDocument = ANY ((SELECT Clr.Fun_ReadableKinds())::integer[]));
DROP POLICY IF EXISTS Own_Rows ON Tbl_Clr_TempExportation;
CREATE POLICY Own_Rows ON Tbl_Clr_TempExportation AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Clr.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()));

-- The default title of a kind, as the kinds were first named.
CREATE OR REPLACE FUNCTION Clr.Fun_DefaultKindName(p_kind integer)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT k.NameKind
          FROM (VALUES (1000, 'بدون مبنا'), (1001, 'ابتدای دوره'), (1002, 'رسيد خريد داخلي'),
                       (1003, 'رسيد خريد خارجي'), (1004, 'رسيد دریافت نیمه ساخته'),
                       (1005, 'رسيد دریافت محصول از تولید'), (1006, 'رسيد دریافت امانی از دیگران'),
                       (1007, 'رسید انتقالی بین انبارها'), (1008, 'رسید تبدیل کالا'),
                       (1010, 'رسید ضایعات از تولید'), (1011, 'رسید ضایعات از انبار'),
                       (1012, 'رسيد اضافات انبارگرداني'), (1013, 'خرید خدمات داخلی'),
                       (1014, 'خرید خدمات خارجی'), (1015, 'رسید دمونتاژ'),
                       (1016, 'استفرار سفارشات اقلام در راه'), (1017, 'هزینه های دارایی ثابت'),
                       (1041, 'برگشت از مصرف تولید'), (1042, 'برگشت از مصرف عمومی'),
                       (1043, 'برگشت از ارسال نیمه ساخته'), (1044, 'برگشت از تحویل فروش'),
                       (1045, 'برگشت امانی ما نزد دیگران'), (1081, 'حواله برگشت از خرید داخلی'),
                       (1082, 'حواله برگشت از خرید خارجی'), (1083, 'حواله برگشت از،دریافت نیمه ساخته'),
                       (1084, 'حواله برگشت از،دریافت محصول از تولید'),
                       (1085, 'حواله برگشت امانی دیگران نزد ما'), (1091, 'برگشت از خرید خدمات داخلی'),
                       (1092, 'برگشت از خرید خدمات خارجی'), (1121, 'حواله مصرف تولید'),
                       (1122, 'حواله مصرف عمومی'), (1123, 'حواله ارسال نیمه ساخته'),
                       (1124, 'حواله تحویل فروش کالا'), (1125, 'حواله ارسال امانی ما نزد دیگران'),
                       (1126, 'حواله انتقالی بین انبارها'), (1127, 'حواله تبدیل کالا'),
                       (1129, 'حواله ضایعات از انبار'), (1130, 'حواله فروش ضایعات'),
                       (1131, 'حواله بازیافت ضایعات'), (1132, 'حواله تحویل دارایی ثابت'),
                       (1133, 'حواله کسری انبار گردانی'), (1134, 'حواله دمونتاژ'),
                       (1135, 'حواله مصرف دارایی ثابت'), (1136, 'حواله مصرف خدمات'), (1160, 'پایان دوره'),
                       (1161, 'همه اسناد'), (1162, 'سند کنترل و بازرسی'), (1163, 'درخواست کالا از انبار'),
                       (1165, 'درخواست خرید '), (1166, 'ثبت سفارش'), (1167, 'فاکتور سفارشات داخلی'),
                       (1168, 'فاکتور سفارشات خارجی'), (1169, 'فاکتور خرید داخلی'),
                       (1170, 'فاکتور خرید خارجی'), (1171, 'درخواست خرید خدمات'), (1172, 'رزرو مواد'),
                       (4001, 'دستور ساخت'), (4002, 'گزارش کار روزانه'), (4003, 'برنامه تولید'),
                       (4004, 'گزارش تولید پروژه ای')) AS k(IndexKind, NameKind)
     WHERE k.IndexKind = p_kind
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_DefaultKindName(integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_DefaultKindName IS
    'The default title of a warehouse document kind. Called by the warehouse patch for the names of the kinds'' rights.';

-- The default settings of the kinds a company lacks (matched by kind; existing rows keep their values),
-- then the kinds that copy the settings of another kind, each when the company has its source; returns how
-- many rows were added. The settings window's default action asks for right 1240 through the table's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_DefaultSetupDocuments(p_company integer) RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_added integer;
    v_copied integer;
    v_copy record;
BEGIN
    INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind, NameCellar, KindCellar, Cellar, NameFormal,
                                        StateFormal, IndexBase, DefaultBase, CostCenter, Project)
    SELECT p_company, d.IndexKind, d.NameKind, d.NameCellar, d.KindCellar, d.Cellar, d.NameFormal, d.StateFormal,
           d.IndexBase, d.DefaultBase, d.CostCenter, d.CostCenter
      FROM (VALUES (1000, 'بدون مبنا', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1161, 'همه اسناد', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1163, 'درخواست کالا از انبار', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1166, 'سفارش خريد كالا', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (4001, 'دستور ساخت', NULL, NULL, 0, NULL, NULL, NULL, NULL, 0),
                       (1162, 'سند کنترل و بازرسی', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, 'تحویل دهنده', '2,3', '1000', '1000', 0),
                       (1001, 'ابتدای دوره', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1002, 'رسيد خريد داخلي', 'انبار تحویل گیرنده', '1,2,3,4,6', 0, 'فروشنده', '2,3', '1000', '1000', 0),
                       (1003, 'رسيد خريد خارجي', 'انبار تحویل گیرنده', '1,2,3,4,6', 0, 'فروشنده', '2,3', '1000', '1000', 0),
                       (1004, 'رسيد دریافت نیمه ساخته', 'انبار كالاي نيمه ساخته', '5', 0, NULL, NULL, '1000', '1000', 1),
                       (1005, 'رسيد دریافت محصول از تولید', 'انبار محصول', '4', 0, NULL, NULL, '1000', '1000', 1),
                       (1006, 'رسيد دریافت امانی از دیگران', 'انبار كالاي اماني', '8', 0, 'امانت دهنده', '2,3', '1000', '1000', 0),
                       (1007, 'رسید انتقالی بین انبارها', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 1, 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', '1126', '1126', 0),
                       (1008, 'رسید تبدیل کالا', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1127', '1127', 0),
                       (1010, 'رسید ضایعات از تولید', 'انبار ضایعات', '7', 0, NULL, NULL, '1000', '1000', 1),
                       (1011, 'رسید ضایعات از انبار', 'انبار ضایعات', '7', 1, 'انبار کالای سالم', '1,2,3,4,5,6,8', '1129', '1129', 0),
                       (1012, 'رسيد اضافات انبارگرداني', 'انبار شمارش شده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1081, 'حواله برگشت از خرید داخلی', 'انبار تحویل دهنده', '1,2,3,4,6', 0, 'فروشنده', '2,3', '1000,1002', '1000', 0),
                       (1082, 'حواله برگشت از خرید خارجی', 'انبار تحویل دهنده', '1,2,3,4,6', 0, 'فروشنده', '2,3', '1000,1003', '1000', 0),
                       (1091, 'برگشت از خرید خدمات داخلی', 'انبار تحویل دهنده', '1,2,3,4,6', 0, 'فروشنده', '2,3', '1000,1002', '1000', 0),
                       (1092, 'برگشت از خرید خدمات خارجی', 'انبار تحویل دهنده', '1,2,3,4,6', 0, 'فروشنده', '2,3', '1000,1003', '1000', 0),
                       (1083, 'حواله برگشت از،دریافت نیمه ساخته', 'انبار تحویل دهنده', '5', 0, NULL, NULL, '1000,1004', '1000', 1),
                       (1084, 'حواله برگشت از،دریافت محصول از تولید', 'انبار تحویل دهنده', '4', 0, NULL, NULL, '1000,1005', '1000', 1),
                       (1045, 'برگشت امانی ما نزد دیگران', 'انبار تحویل گیرنده', '8', 0, 'امانت گیرنده', '2,3', '1000,1125', '1000', 0),
                       (1121, 'حواله مصرف تولید', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1122, 'حواله مصرف عمومی', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1135, 'حواله مصرف دارایی ثابت', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1136, 'حواله مصرف خدمات', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 1),
                       (1123, 'حواله ارسال نیمه ساخته', 'انبار تحویل دهنده', '5', 0, NULL, NULL, '1000', '1000', 1),
                       (1124, 'حواله تحویل فروش کالا', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, 'خریدار', '2,3', '1000', '1000', 0),
                       (1125, 'حواله ارسال امانی ما نزد دیگران', 'انبار تحویل دهنده', '8', 0, 'امانت گیرنده', '2,3', '1000', '1000', 0),
                       (1126, 'حواله انتقالی بین انبارها', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 1, 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', '1000', '1000', 0),
                       (1127, 'حواله تبدیل کالا', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1129, 'حواله ضایعات از انبار', 'انبار تحویل دهنده', '1,2,3,4,5,6,8', 1, 'انبار ضایعات', '7', '1000', '1000', 0),
                       (1130, 'حواله فروش ضایعات', 'انبار ضایعات', '7', 0, 'خریدار', '2,3', '1000', '1000', 0),
                       (1131, 'حواله بازیافت ضایعات', 'انبار ضایعات', '7', 1, 'انبار تحویل گیرنده', '1,2,3,4,5,6,8', '1000', '1000', 0),
                       (1132, 'حواله تحویل دارایی ثابت', 'انبار تحویل دهنده', '6', 0, NULL, NULL, '1000,1163', '1000', 1),
                       (1133, 'حواله کسری انبار گردانی', 'انبار شمارش شده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1160, 'پایان دوره', 'انبار تحویل دهنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000', '1000', 0),
                       (1041, 'برگشت از مصرف تولید', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000,1121', '1000', 1),
                       (1042, 'برگشت از مصرف عمومی', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, NULL, NULL, '1000,1122', '1000', 1),
                       (1043, 'برگشت از ارسال نیمه ساخته', 'انبار كالاي نيمه ساخته', '5', 0, NULL, NULL, '1000,1123', '1000', 1),
                       (1044, 'برگشت از تحویل فروش', 'انبار تحویل گیرنده', '1,2,3,4,5,6,7,8', 0, 'خریدار', '2,3', '1000,1124', '1000', 0),
                       (1085, 'حواله برگشت امانی دیگران نزد ما', 'انبار كالاي اماني', '8', 0, 'امانت دهنده', '2,3', '1000,1045', '1000', 0))
           AS d(IndexKind, NameKind, NameCellar, KindCellar, Cellar, NameFormal, StateFormal, IndexBase, DefaultBase,
                CostCenter)
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s WHERE s.Company = p_company AND s.IndexKind = d.IndexKind);
    GET DIAGNOSTICS v_added = ROW_COUNT;
    -- The order matters: a copy may be the source of a later one (1167 of 1002, then 1169 of 1167).
    FOR v_copy IN
        SELECT * FROM (VALUES (1, 1165, NULL::integer, NULL::varchar), (2, 1013, 1002, NULL), (3, 1167, 1002, NULL),
                              (4, 1168, 1002, NULL), (5, 1014, 1003, NULL), (6, 4002, 4001, NULL),
                              (7, 1169, 1167, '1,2,3,4'), (8, 1171, 1165, NULL), (9, 1172, 1002, NULL),
                              (10, 1170, 1167, '1,2,3,4'), (11, 4003, 1002, NULL), (12, 1134, 1127, NULL),
                              (13, 1015, 1008, NULL), (14, 1016, 1001, NULL), (15, 1017, 1002, NULL),
                              (16, 4004, 4002, NULL)) AS c(Step, IndexKind, Source, KindCellar)
         ORDER BY c.Step
    LOOP
        INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind, NameCellar, KindCellar, Cellar, NameFormal,
                                            StateFormal, IndexBase, DefaultBase, PrDate, ExDate, RowReceipt,
                                            RowFormal, RowMoein, CostCenter, Project, RowCostCenter, RowProject,
                                            RowSerial, CodeSpecial, DocumentSpecies, SaveObjectDetails)
        SELECT p_company, v_copy.IndexKind, Clr.Fun_DefaultKindName(v_copy.IndexKind), s.NameCellar,
               coalesce(v_copy.KindCellar, s.KindCellar), s.Cellar,
               CASE WHEN v_copy.IndexKind = 1169 THEN 'فروشنده' ELSE s.NameFormal END, s.StateFormal,
               CASE WHEN v_copy.IndexKind = 1169 THEN '1000' ELSE s.IndexBase END,
               CASE WHEN v_copy.IndexKind = 1169 THEN '1000' ELSE s.DefaultBase END, s.PrDate, s.ExDate,
               s.RowReceipt, s.RowFormal, s.RowMoein, s.CostCenter, s.Project, s.RowCostCenter, s.RowProject,
               s.RowSerial, s.CodeSpecial, s.DocumentSpecies, s.SaveObjectDetails
          FROM (SELECT 1) one
          LEFT JOIN Tbl_Clr_SetupDocuments s ON s.Company = p_company AND s.IndexKind = v_copy.Source
         WHERE (v_copy.Source IS NULL OR s.IndexKind IS NOT NULL)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments e
                            WHERE e.Company = p_company AND e.IndexKind = v_copy.IndexKind);
        GET DIAGNOSTICS v_copied = ROW_COUNT;
        v_added := v_added + v_copied;
    END LOOP;
    UPDATE Tbl_Clr_SetupDocuments s SET NameKind = 'ثبت سفارش'
     WHERE s.Company = p_company AND s.IndexKind = 1166 AND s.NameKind IS DISTINCT FROM 'ثبت سفارش';
    RETURN v_added;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_DefaultSetupDocuments(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Clr_DefaultSetupDocuments IS
    'Adds the default settings of the warehouse document kinds a company lacks; returns how many. Called by the warehouse patch, the new-company trigger and the settings window''s default action (under the caller''s rights).';

SELECT dbo.SP_Clr_DefaultSetupDocuments(CompanyID) FROM Tbl_Main_DefineCompany;

-- The catalogue rows of the kinds' rights, granted to each company's first administrator: each kind's view
-- right (named by the kind's default title) under the warehouse documents, its operations under it; the
-- quantity confirmation and its cancellation, and the settings of the kinds.
SELECT Main.SP_AddRights(
    (SELECT jsonb_agg(jsonb_build_array(x.RecNo, x.Parent, x.Name, x.Kind) ORDER BY x.RecNo)
       FROM (SELECT DISTINCT ON (y.RecNo) y.*
               FROM (SELECT r.ViewRight AS RecNo, 1053 AS Parent, Clr.Fun_DefaultKindName(r.IndexDocument) AS Name,
                            NULL::integer AS Kind, r.IndexDocument
                       FROM Clr.Tbl_DocumentKindRights r
                      WHERE r.ViewRight <> 0
                     UNION ALL
                     SELECT o.RecNo, CASE WHEN r.ViewRight <> 0 THEN r.ViewRight ELSE 1053 END, o.Name, o.Kind,
                            r.IndexDocument
                       FROM Clr.Tbl_DocumentKindRights r
                      CROSS JOIN LATERAL (VALUES (r.InsertRight, 'اضافه', 5), (r.EditRight, 'ويرايش', 4),
                                                 (r.DeleteRight, 'حذف', 4), (r.PricingRight, 'قیمت گذاری', 4),
                                                 (r.AccountRight, 'معین گذاری', 4)) o(RecNo, Name, Kind)
                      WHERE o.RecNo <> 0
                     UNION ALL
                     VALUES (1268, 1266, 'تایید اسناد', 4, 0), (1269, 1266, 'برگشت از تایید اسناد', 4, 0),
                            (1240, 1239, 'تغییر تنظيمات اسناد', 4, 0)) y
              ORDER BY y.RecNo, y.IndexDocument) x
      WHERE x.RecNo NOT IN (SELECT RecNo FROM Main.Tbl_SystemActionForms)));
