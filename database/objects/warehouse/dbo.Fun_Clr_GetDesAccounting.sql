-- The description of one side of a warehouse voucher line: the template of the document kind's group
-- (Tbl_Main_DesAccounting: kind 1169 reads system 4 group 2, kinds 1167 and 1168 system 6 group 1, every
-- other kind system 5 and its group) rendered for the row by Main.Fun_DesRender. p_field 'ENDebtor' takes
-- the debit template, 'ENCreditor' the credit one, anything else the tax and toll template. p_row holds the
-- row's fields by the names the templates use (AdvertNo, AdvertNo1, DocumentNo, Date, DocumentDate, RateFactor,
-- NameKind, NameState, FactorNo, FactorDate, CodeObject, NameObject, NameScruple, Value, Des, NameFormal,
-- FullDes, PriceDes). A kind without a group or a group without a template gives "شرح معرفی نشده است".
CREATE OR REPLACE FUNCTION Clr.Fun_DesGroup(p_kind integer, OUT RefSystem integer, OUT IndexItems integer)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_kind = 1169 THEN 4 WHEN p_kind IN (1167, 1168) THEN 6 ELSE 5 END,
           CASE WHEN p_kind = 1169 THEN 2 WHEN p_kind IN (1167, 1168) THEN 1
                WHEN p_kind IN (1002, 1003) THEN 1
                WHEN p_kind IN (1121, 1122, 1041, 1042, 1135) THEN 2
                WHEN p_kind IN (1043, 1004, 1123) THEN 3
                WHEN p_kind IN (1005, 1084) THEN 4
                WHEN p_kind IN (1044, 1124) THEN 5
                WHEN p_kind IN (1125, 1085, 1045, 1006) THEN 6
                WHEN p_kind IN (1007, 1008, 1126, 1127) THEN 7
                WHEN p_kind IN (1010, 1011, 1129, 1130, 1131) THEN 8
                WHEN p_kind = 1132 THEN 9
                WHEN p_kind IN (1133, 1012) THEN 10
                WHEN p_kind IN (1081, 1082) THEN 11
                WHEN p_kind = 1083 THEN 12
                WHEN p_kind IN (1015, 1134) THEN 14 END
$$;

CREATE OR REPLACE FUNCTION dbo.Fun_Clr_GetDesAccounting(p_kind integer, p_company integer, p_field text,
                                                         p_row jsonb)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_tokens jsonb;
BEGIN
    SELECT CASE p_field WHEN 'ENDebtor' THEN t.ENDebtor WHEN 'ENCreditor' THEN t.ENCreditor ELSE t.ENBelong END
      INTO v_tokens
      FROM Clr.Fun_DesGroup(p_kind) g
      JOIN Tbl_Main_DesAccounting t ON t.Company = p_company AND t.RefSystem = g.RefSystem
                                   AND t.IndexItems = g.IndexItems;
    RETURN Main.Fun_DesRender(coalesce(v_tokens, '[]'), p_row);
END $$;

COMMENT ON FUNCTION Clr.Fun_DesGroup IS
    'The template system and group of a warehouse document kind. Used by dbo.Fun_Clr_GetDesAccounting and the templates'' window.';
COMMENT ON FUNCTION dbo.Fun_Clr_GetDesAccounting IS
    'A warehouse voucher line''s description from its kind''s template, rendered from the row''s fields (never run). Called by Clr.SP_CreateDocument.';
