-- Guarantee letters given (220 give, 221 extend, 222 return, 229 due) and received (225 receive, 226 cash
-- in, 227 extend, 228 return): the rights of their windows and of their opening balances, the operation
-- codes of their articles, the guarantee kinds kept by the database, and the opening letters as kinds of
-- the opening-balance window.

SELECT Main.SP_AddRights('[[285, 284, "ايجاد", 5], [286, 284, "ويرايش", 4], [287, 284, "حذف", 4],
                           [288, 284, "صدور سند", 4],
                           [290, 289, "ايجاد", 5], [291, 289, "ويرايش", 4], [292, 289, "حذف", 4],
                           [294, 293, "ايجاد", 5], [295, 293, "ويرايش", 4], [296, 293, "حذف", 4],
                           [297, 293, "صدور سند", 4],
                           [300, 299, "ايجاد", 5], [301, 299, "ويرايش", 4], [302, 299, "حذف", 4],
                           [303, 299, "صدور سند", 4],
                           [305, 304, "ايجاد", 5], [306, 304, "ويرايش", 4], [307, 304, "حذف", 4],
                           [308, 304, "صدور سند", 4],
                           [310, 309, "ايجاد", 5], [311, 309, "ويرايش", 4], [312, 309, "حذف", 4],
                           [315, 314, "ايجاد", 5], [316, 314, "ويرايش", 4], [317, 314, "حذف", 4],
                           [318, 314, "صدور سند", 4],
                           [112, 111, "اضافه", 5], [113, 111, "ويرايش", 4], [114, 111, "حذف", 4],
                           [116, 115, "اضافه", 5], [117, 115, "ويرايش", 4], [118, 115, "حذف", 4],
                           [764, 763, "اضافه", 5], [765, 763, "ويرايش", 4], [767, 763, "حذف", 4]]');

-- The due of a given letter is saved under the rights of its return.
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (220, 285, 286, 287), (221, 290, 291, 292), (222, 294, 295, 296), (229, 294, 295, 296),
       (225, 300, 301, 302), (226, 305, 306, 307), (227, 310, 311, 312), (228, 315, 316, 317)
ON CONFLICT (IndexDocument) DO UPDATE
    SET NewRight = EXCLUDED.NewRight, EditRight = EXCLUDED.EditRight, DeleteRight = EXCLUDED.DeleteRight;

INSERT INTO Tbl_Exr_OperationsConsts (Id, OperationName) VALUES
    (29, 'سپرده ضمانت نامه پرداختی'), (30, 'ضمانت نامه های پرداختی'), (31, 'طرف ضمانت نامه های پرداختی'),
    (32, 'ضمانت نامه های دریافتی'), (33, 'طرف ضمانت نامه های دریافتی')
ON CONFLICT (Id) DO NOTHING;

-- Guarantee kinds: the database gives each its code; a title of up to 50 characters; a kind a letter
-- names is kept.
UPDATE Tbl_Exr_WarrantyKind SET Title = left(Title, 50) WHERE char_length(Title) > 50;
ALTER TABLE Tbl_Exr_WarrantyKind ALTER COLUMN Title TYPE varchar(50);
ALTER TABLE Tbl_Exr_WarrantyKind DROP CONSTRAINT IF EXISTS Tbl_Exr_WarrantyKind_Title;
ALTER TABLE Tbl_Exr_WarrantyKind ADD CONSTRAINT Tbl_Exr_WarrantyKind_Title CHECK (btrim(Title) <> '');
UPDATE Tbl_Exr_HeadDocument h SET WarrantyKindId = NULL
 WHERE h.WarrantyKindId IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_WarrantyKind k WHERE k.Company = h.Company AND k.Id = h.WarrantyKindId);
ALTER TABLE Tbl_Exr_HeadDocument DROP CONSTRAINT IF EXISTS FK_Exr_HeadDocument_WarrantyKind;
ALTER TABLE Tbl_Exr_HeadDocument ADD CONSTRAINT FK_Exr_HeadDocument_WarrantyKind
    FOREIGN KEY (Company, WarrantyKindId) REFERENCES Tbl_Exr_WarrantyKind (Company, Id) ON DELETE RESTRICT;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Exr_WarrantyKind', 764, 765, 767, 'Company', true);

-- Letters are found by their number in every document of their side.
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Agreement
    ON Tbl_Exr_DetailDocument (Company, AggreementNumber) WHERE AggreementNumber IS NOT NULL;

-- A letter as its documents leave it: its giving or receiving line, its current amount, blocked amount and
-- expiry, and the kind and date of its latest document on its side.
DROP TYPE IF EXISTS Exr.Typ_Warranty CASCADE;
CREATE TYPE Exr.Typ_Warranty AS (
    RecNo integer, DRecNo integer, AggreementNumber varchar(50), DocumentNo integer, DocumentDate varchar(10),
    DayNo integer, Established smallint, RNPersona integer, RNCompany integer, StateFormal integer,
    NameFormal varchar, CodeFormal varchar, RNGroupFormal integer, RNAccountBank integer, RNGroupFormal1 integer,
    NameAccount varchar, CodeAccount varchar, RNCash integer, NameCash varchar, RNBank integer, NameBank varchar,
    DRNValuta integer, NameValuta varchar, AgreementDate varchar(10), ExpirationDate varchar(10),
    Date1 varchar(10), Num numeric, RateValuta numeric, Rial numeric, BlockedPrecent numeric,
    PriceBlock numeric, WarrantyKindId integer, Title varchar, RNProject integer, RNGroupProjectFormal integer,
    CodeProject varchar, NameProject varchar, Position integer, LastDate varchar(10));

-- Letters given or received before the first fiscal year, entered in the opening-balance window.
INSERT INTO Exr.Tbl_OpeningKinds (IndexDocument, MenuRight, NewRight, EditRight, DeleteRight, Rules, Used, Follow,
                                  FollowKinds)
VALUES (220, 111, 112, 113, 114, 'exr.fun_openingpaidwarranty', 'exr.fun_openingwarrantyused', NULL, '{}'),
       (225, 115, 116, 117, 118, 'exr.fun_openingreceiptwarranty', 'exr.fun_openingwarrantyused', NULL, '{}')
ON CONFLICT (IndexDocument) DO NOTHING;
