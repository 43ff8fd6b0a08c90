-- Where a warehouse document kind takes its rows' counter accounts from: Fix, the fixed account's number
-- (Tbl_Clr_DefineFixMoein), or KindColumn, the role column of the kind-and-group map (purchases by the
-- counterparty's kind: 7 persons, 8 companies, else 5); both null for the consumption kinds (their rules)
-- and every kind without a source.
CREATE OR REPLACE FUNCTION Clr.Fun_KindMoeinSource(p_kind integer, p_formalkind integer,
                                                   OUT Fix integer, OUT KindColumn integer)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    Fix := CASE WHEN p_kind IN (1006, 1085) THEN 8 WHEN p_kind IN (1007, 1126) THEN 2
                WHEN p_kind IN (1008, 1015, 1127, 1134) THEN 1
                WHEN p_kind IN (1011, 1129) THEN 9 WHEN p_kind IN (1045, 1125) THEN 7
                WHEN p_kind = 1130 THEN 15 WHEN p_kind = 1132 THEN 16 END;
    KindColumn := CASE WHEN p_kind IN (1002, 1081, 1167, 1169) THEN
                           CASE p_formalkind WHEN 2 THEN 7 WHEN 3 THEN 8 ELSE 5 END
                       WHEN p_kind IN (1003, 1082, 1168) THEN 9
                       WHEN p_kind IN (1004, 1005, 1010, 1043, 1083, 1084) THEN 5
                       WHEN p_kind IN (1044, 1124) THEN 6
                       WHEN p_kind = 1012 THEN 10 WHEN p_kind = 1133 THEN 11 END;
END $$;

COMMENT ON FUNCTION Clr.Fun_KindMoeinSource IS
    'The fixed account or kind-map column a warehouse document kind takes its rows'' counter accounts from. Used by Clr.Fun_KindRowMoein and Clr.SP_AssignDocumentMoein.';
