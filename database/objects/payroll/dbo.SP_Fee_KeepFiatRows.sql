-- A decree's own rows as its save gives them: information values upserted (an empty value or "-1" keeps
-- the stored one), the item amounts and the exemption months replaced, then SumFiats (the stored amounts'
-- sum) and SumNones (the months' sum) on the master row. Only the decree functions call it.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_KeepFiatRows(p_company integer, p_draft boolean, p_person varchar,
                                                   p_fiat integer, p_details jsonb, p_items jsonb,
                                                   p_exemptions jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_detail text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatdetail' ELSE 'tbl_fee_fiatdetail' END;
    v_items text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatitems' ELSE 'tbl_fee_fiatitems' END;
    v_master text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatmaster' ELSE 'tbl_fee_fiatmaster' END;
BEGIN
    EXECUTE format(
        'INSERT INTO %I (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)'
        ' SELECT $1, $2, $3, d.behoofcode, btrim(d.fiatvalue)'
        '   FROM jsonb_to_recordset($4) AS d(behoofcode integer, fiatvalue text)'
        '  WHERE nullif(btrim(d.fiatvalue), '''') IS NOT NULL AND btrim(d.fiatvalue) <> ''-1'''
        ' ON CONFLICT (Company, PersonelCode, FiatCode, BehoofCode) DO UPDATE SET FiatValue = EXCLUDED.FiatValue',
        v_detail) USING p_company, p_fiat, p_person, coalesce(p_details, '[]');
    EXECUTE format('DELETE FROM %I WHERE Company = $1 AND PersonelCode = $2 AND FiatCode = $3', v_items)
        USING p_company, p_person, p_fiat;
    EXECUTE format(
        'INSERT INTO %I (Company, PersonelCode, FiatCode, ItemName, Amount)'
        ' SELECT $1, $2, $3, i.itemname, coalesce(i.amount, 0)'
        '   FROM jsonb_to_recordset($4) AS i(itemname varchar, amount numeric)', v_items)
        USING p_company, p_person, p_fiat, coalesce(p_items, '[]');
    DELETE FROM Tbl_Fee_FiatDetail_Exemtion
     WHERE Company = p_company AND Draft = p_draft::integer AND PersonelCode = p_person AND FiatCode = p_fiat;
    INSERT INTO Tbl_Fee_FiatDetail_Exemtion (Company, Draft, FiatCode, PersonelCode, Year_Month, Price)
    SELECT p_company, p_draft::integer, p_fiat, p_person, e.year_month, coalesce(e.price, 0)
      FROM jsonb_to_recordset(coalesce(p_exemptions, '[]')) AS e(year_month varchar, price numeric);
    EXECUTE format(
        'UPDATE %I f SET SumFiats = coalesce((SELECT sum(i.Amount) FROM %I i WHERE i.Company = f.Company'
        '   AND i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode), 0),'
        ' SumNones = coalesce((SELECT sum(e.Price) FROM Tbl_Fee_FiatDetail_Exemtion e WHERE e.Company = f.Company'
        '   AND e.Draft = $4 AND e.PersonelCode = f.PersonelCode AND e.FiatCode = f.FiatCode), 0)'
        ' WHERE f.Company = $1 AND f.PersonelCode = $2 AND f.FiatCode = $3', v_master, v_items)
        USING p_company, p_person, p_fiat, p_draft::integer;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_KeepFiatRows(integer, boolean, varchar, integer, jsonb, jsonb, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_KeepFiatRows IS
    'Writes a decree''s information values, amounts and exemption months and its two sums. Called by dbo.SP_Fee_SaveFiat.';
