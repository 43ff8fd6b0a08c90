-- Sets one item's amount on many decrees or drafts (the group formula's results, computed by the salary
-- evaluator in the program), under right 669, in set statements: SumFiats follows. p_rows
-- [{personelcode, fiatcode, amount}]; a missing or frozen decree (dbo.Fun_Fee_FiatUse) keeps its amount and
-- comes back with the reason.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_FiatSetItem(p_company integer, p_draft boolean, p_item varchar,
                                                  p_rows jsonb)
RETURNS TABLE (PersonelCode varchar, FiatCode integer, Reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_master text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatmaster' ELSE 'tbl_fee_fiatmaster' END;
    v_items text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatitems' ELSE 'tbl_fee_fiatitems' END;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 669);
    IF p_item IS NULL OR p_item NOT IN (SELECT c.ItemName FROM dbo.Fun_Fee_ItemColumns(p_company, 'FiatMaster') c) THEN
        RAISE EXCEPTION 'عامل % از عوامل حکم نیست.', p_item USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Fee_FiatSetItem (PersonelCode varchar, FiatCode integer,
                                                          Amount numeric, Reason text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_FiatSetItem');
    TRUNCATE Tmp_Fee_FiatSetItem;
    EXECUTE format(
        'INSERT INTO Tmp_Fee_FiatSetItem'
        ' SELECT r.personelcode, r.fiatcode, r.amount,'
        '        CASE WHEN f.FiatCode IS NULL THEN ''حکم مورد نظر وجود ندارد.'''
        '             ELSE dbo.Fun_Fee_FiatUse($1, $2, r.personelcode, r.fiatcode) END'
        '   FROM (SELECT DISTINCT ON (x.personelcode, x.fiatcode) * FROM jsonb_to_recordset($3)'
        '           AS x(personelcode varchar, fiatcode integer, amount numeric)) r'
        '   LEFT JOIN (SELECT m.PersonelCode, m.FiatCode FROM %I m WHERE m.Company = $1 FOR UPDATE) f'
        '     ON f.PersonelCode = r.personelcode AND f.FiatCode = r.fiatcode', v_master)
        USING p_company, p_draft, coalesce(p_rows, '[]');
    EXECUTE format(
        'INSERT INTO %I (Company, PersonelCode, FiatCode, ItemName, Amount)'
        ' SELECT $1, t.PersonelCode, t.FiatCode, $2, coalesce(t.Amount, 0) FROM Tmp_Fee_FiatSetItem t'
        '  WHERE t.Reason IS NULL'
        ' ON CONFLICT (Company, PersonelCode, FiatCode, ItemName) DO UPDATE SET Amount = EXCLUDED.Amount',
        v_items) USING p_company, p_item;
    EXECUTE format(
        'UPDATE %I f SET SumFiats = coalesce((SELECT sum(i.Amount) FROM %I i WHERE i.Company = f.Company'
        '   AND i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode), 0)'
        '  FROM Tmp_Fee_FiatSetItem t WHERE t.Reason IS NULL AND f.Company = $1'
        '   AND f.PersonelCode = t.PersonelCode AND f.FiatCode = t.FiatCode', v_master, v_items) USING p_company;
    RETURN QUERY SELECT t.PersonelCode, t.FiatCode, t.Reason FROM Tmp_Fee_FiatSetItem t
                  WHERE t.Reason IS NOT NULL ORDER BY t.PersonelCode, t.FiatCode;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_FiatSetItem(integer, boolean, varchar, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_FiatSetItem(integer, boolean, varchar, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_FiatSetItem IS
    'Sets one item''s amount on many decrees or drafts under right 669, each refused one with its reason. Called by the group formula.';
