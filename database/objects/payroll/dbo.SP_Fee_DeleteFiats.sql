-- Deletes decrees (p_draft false) or drafts with their information values, amounts, exemption months and
-- approval rows, under right 670, in the caller's one transaction. p_rows [{personelcode, fiatcode}] of
-- the company; a row that is missing, an issued draft or a decree a work record or payslip uses stays, and
-- comes back with its reason; the others go in set statements.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteFiats(p_company integer, p_draft boolean, p_rows jsonb)
RETURNS TABLE (PersonelCode varchar, FiatCode integer, Reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_master text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatmaster' ELSE 'tbl_fee_fiatmaster' END;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 670);
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Fee_DeleteFiats (PersonelCode varchar, FiatCode integer, Reason text)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_DeleteFiats');
    TRUNCATE Tmp_Fee_DeleteFiats;
    -- The rows are locked first, so a save or approval of one of them at the same moment waits.
    EXECUTE format(
        'INSERT INTO Tmp_Fee_DeleteFiats'
        ' SELECT r.personelcode, r.fiatcode,'
        '        CASE WHEN f.FiatCode IS NULL THEN ''حکم مورد نظر وجود ندارد.'''
        '             ELSE dbo.Fun_Fee_FiatUse($1, $2, r.personelcode, r.fiatcode) END'
        '   FROM (SELECT DISTINCT * FROM jsonb_to_recordset($3) AS x(personelcode varchar, fiatcode integer)) r'
        '   LEFT JOIN (SELECT m.PersonelCode, m.FiatCode FROM %I m WHERE m.Company = $1 FOR UPDATE) f'
        '     ON f.PersonelCode = r.personelcode AND f.FiatCode = r.fiatcode', v_master)
        USING p_company, p_draft, coalesce(p_rows, '[]');
    EXECUTE format('DELETE FROM %I d USING Tmp_Fee_DeleteFiats t WHERE t.Reason IS NULL AND d.Company = $1'
                   ' AND d.PersonelCode = t.PersonelCode AND d.FiatCode = t.FiatCode',
                   CASE WHEN p_draft THEN 'tbl_fee_tempfiatdetail' ELSE 'tbl_fee_fiatdetail' END) USING p_company;
    EXECUTE format('DELETE FROM %I d USING Tmp_Fee_DeleteFiats t WHERE t.Reason IS NULL AND d.Company = $1'
                   ' AND d.PersonelCode = t.PersonelCode AND d.FiatCode = t.FiatCode',
                   CASE WHEN p_draft THEN 'tbl_fee_tempfiatitems' ELSE 'tbl_fee_fiatitems' END) USING p_company;
    DELETE FROM Tbl_Fee_FiatDetail_Exemtion d USING Tmp_Fee_DeleteFiats t
     WHERE t.Reason IS NULL AND d.Company = p_company AND d.Draft = p_draft::integer
       AND d.PersonelCode = t.PersonelCode AND d.FiatCode = t.FiatCode;
    DELETE FROM Tbl_Fee_IssuantFiat d USING Tmp_Fee_DeleteFiats t
     WHERE t.Reason IS NULL AND d.Company = p_company AND d.PersonelCode = t.PersonelCode
       AND d.FiatCode = t.FiatCode;
    EXECUTE format('DELETE FROM %I d USING Tmp_Fee_DeleteFiats t WHERE t.Reason IS NULL AND d.Company = $1'
                   ' AND d.PersonelCode = t.PersonelCode AND d.FiatCode = t.FiatCode', v_master) USING p_company;
    RETURN QUERY SELECT t.PersonelCode, t.FiatCode, t.Reason FROM Tmp_Fee_DeleteFiats t
                  WHERE t.Reason IS NOT NULL ORDER BY t.PersonelCode, t.FiatCode;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteFiats(integer, boolean, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteFiats(integer, boolean, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteFiats IS
    'Deletes decrees or drafts not in use with all their rows under right 670, returning each refused one with its reason. Called by the decree list and the group deletion.';
