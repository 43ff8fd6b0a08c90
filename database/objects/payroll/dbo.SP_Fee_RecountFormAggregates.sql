-- After a save or delete of a person's record of a form that keeps running scores: the aggregate items
-- (an item whose formula is nothing but one score item of the form carrying the aggregation mark) of the
-- person's records dated (FeeBaseDate) on or after p_from are counted again, each as the page counts it for
-- its record (dbo.Fun_Fee_FormAggregateCount: the other records up to its date, its own file coding left
-- out). Counting again rather than adding the change keeps them right when a date moves past other records
-- or a coding changes. Runs inside the save's or delete's lock of the person's form.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_RecountFormAggregates(p_company integer, p_form integer, p_person varchar,
                                                            p_from varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base_item integer;
    v_coding_item integer;
BEGIN
    IF p_person IS NULL OR coalesce(btrim(p_from), '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RETURN;
    END IF;
    SELECT FeeBaseDate INTO v_base_item FROM Main.Tbl_SystemManager WHERE Company = p_company;
    SELECT i.RefBehoof INTO v_coding_item
      FROM Main.Tbl_FormItems i
      JOIN Tbl_Fee_BehoofMaster m ON m.Company = i.Company AND m.BehoofCode = i.RefBehoof
     WHERE i.Company = p_company AND i.RefForm = p_form AND m.INTypeIndex = 7 AND m.BehoofTypeIndex = 3
     ORDER BY i.fOrder, i.ID LIMIT 1;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', true);
    INSERT INTO Main.Tbl_FormsObjectData AS o (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)
    SELECT p_company, p_form, a.Aggregate, p_person, r.RecGroup,
           dbo.Fun_Fee_FormAggregateCount(p_company, p_person, p_form, a.Score, btrim(r.Data), r.RecGroup,
                                          coalesce((SELECT btrim(g.Data) FROM Main.Tbl_FormsObjectData g
                                                     WHERE g.Company = p_company AND g.RecGroup = r.RecGroup
                                                       AND g.RefBehoof = v_coding_item), ''))::text
      FROM (SELECT x.RefBehoof AS Aggregate, y.RefBehoof AS Score
              FROM Main.Tbl_FormItems x
              JOIN Main.Tbl_FormItems y ON y.Company = x.Company AND y.RefForm = x.RefForm
               AND y.RefBehoof::text = regexp_replace(replace(x.FormulList, '@P', ''), '\s', '', 'g')
             WHERE x.Company = p_company AND x.RefForm = p_form AND x.FormulList !~ '[-*/+]'
               AND EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = y.Company
                              AND d.BehoofCode = y.RefBehoof AND d.AggregationScore = 1)) a
     CROSS JOIN Main.Tbl_FormsObjectData r
     WHERE r.Company = p_company AND r.RefForm = p_form AND r.RefRecNo = p_person AND r.RefBehoof = v_base_item
       AND btrim(r.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(r.Data) >= btrim(p_from)
    ON CONFLICT (Company, RecGroup, RefBehoof) DO UPDATE SET Data = EXCLUDED.Data
     WHERE o.Data IS DISTINCT FROM EXCLUDED.Data;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_RecountFormAggregates(integer, integer, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_RecountFormAggregates IS
    'Counts again the running scores of a person''s later records of a form. Called by the form record save and delete.';
