-- The rows of one side of a link level for the link window, with the reader's rights: p_side 'bud' the
-- budget codes, 'acc' the accounting codes not linked at the level yet, 'centre' the accounting
-- responsibility centres no Moein link names, 'links' the links of the level with both codes. Type is the
-- kind of a responsibility centre, empty elsewhere.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_LinkCodes(p_company integer, p_type integer, p_side text)
RETURNS TABLE (RecNo integer, Code text, Name text, Type text, BudRecNo integer, BCode text, BName text,
               CodeCostCenter text, NameCostCenter text)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
DECLARE
    l record;
    v_type text;
BEGIN
    SELECT * INTO l FROM dbo.Fun_Bud_LinkLevel(p_type);
    IF NOT FOUND THEN
        RETURN;
    END IF;
    v_type := CASE WHEN p_type = 2 THEN '(ARRAY[''توليدي'', ''خدماتي'', ''اداري''])[T1.IndexTypeCostCenter + 1]'
                   ELSE 'NULL::text' END;
    IF p_side = 'bud' THEN
        RETURN QUERY EXECUTE format(
            'SELECT T1.RecNo, T1.%s::text, (%s)::text, %s, NULL::integer, NULL::text, NULL::text, NULL::text, NULL::text'
            ' FROM dbo.%I T1 WHERE T1.Company = $1 ORDER BY T1.%1$s', l.BudCode, replace(l.BudName, 'X.', 'T1.'),
            v_type, l.BudTable)
            USING p_company;
    ELSIF p_side = 'acc' THEN
        RETURN QUERY EXECUTE format(
            'SELECT T1.RecNo, T1.%s::text, (%s)::text, %s, NULL::integer, NULL::text, NULL::text, NULL::text, NULL::text'
            ' FROM dbo.%I T1 WHERE T1.Company = $1 AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_LinkBudAndAcc T2'
            ' WHERE T2.Company = T1.Company AND T2.TypeCoding = $2 AND T2.AccRecNo = T1.RecNo) ORDER BY T1.%1$s',
            l.AccCode, replace(l.AccName, 'X.', 'T1.'), v_type, l.AccTable) USING p_company, p_type;
    ELSIF p_side = 'centre' THEN
        RETURN QUERY SELECT T1.RecNo, T1.CodeCostCenter::text, T1.NameCostCenter::text, NULL::text, NULL::integer,
                            NULL::text, NULL::text, NULL::text, NULL::text
                       FROM dbo.Tbl_Acc_DefineCostCenter T1
                      WHERE T1.Company = p_company
                        AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_LinkBudAndAcc T2
                                         WHERE T2.Company = T1.Company AND T2.AccRecNo1 = T1.RecNo)
                      ORDER BY T1.CodeCostCenter;
    ELSIF p_side = 'links' THEN
        RETURN QUERY EXECUTE format(
            'SELECT T2.RecNo, T1.%s::text, (%s)::text, NULL::text, T2.BudRecNo, T4.%s::text, (%s)::text,'
            ' T3.CodeCostCenter::text, T3.NameCostCenter::text'
            ' FROM dbo.Tbl_Bud_LinkBudAndAcc T2 JOIN dbo.%I T1 ON T1.Company = T2.Company AND T1.RecNo = T2.AccRecNo'
            ' LEFT JOIN dbo.%I T4 ON T4.Company = T2.Company AND T4.RecNo = T2.BudRecNo'
            ' LEFT JOIN dbo.Tbl_Acc_DefineCostCenter T3 ON T3.Company = T2.Company AND T3.RecNo = T2.AccRecNo1'
            ' WHERE T2.Company = $1 AND T2.TypeCoding = $2 ORDER BY T4.%3$s, T1.%1$s',
            l.AccCode, replace(l.AccName, 'X.', 'T1.'), l.BudCode, replace(l.BudName, 'X.', 'T4.'),
            l.AccTable, l.BudTable) USING p_company, p_type;
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_LinkCodes(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_LinkCodes IS
    'Budget codes, unlinked accounting codes, free centres or the links of one link level. Called by the link window (TForm_Bud_SetBudAndAcc).';
