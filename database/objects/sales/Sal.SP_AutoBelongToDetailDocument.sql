-- The factor action of the sale document window: values a stored document's factors again over its stored
-- rows, with the choices its factors hold, through the save itself (its rights, state rules, checks and
-- totals; the questions its rows passed when saved are passed again), and marks its factors computed
-- (IndexBelong 3). A document whose factors are computed already is left as it is. Returns IndexBelong.
CREATE OR REPLACE FUNCTION Sal.SP_AutoBelongToDetailDocument(p_recno integer, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_lines jsonb;
    -- Read before the rows: a change in between refuses the save, never lets it through.
    v_version bigint := Main.Fun_RecordVersion('sal.document', v_actor.Company, ARRAY[p_recno::text]);
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    IF h.IndexBelong = 3 THEN
        RETURN 3;
    END IF;
    SELECT coalesce(jsonb_agg(to_jsonb(d) || jsonb_build_object('DRefServiceName', d.KindOfService) ORDER BY d.Row, d.DRecNo),
                    '[]')
      INTO v_lines FROM Sal.Tbl_DetailDocument d
     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND NOT (d.IsGift = 1 AND d.IsGiftForDRecNo IS NOT NULL);
    PERFORM Sal.SP_SaveDocument(to_jsonb(h) || jsonb_build_object(
                                    'Company', h.Company, 'RecordVersion', v_version,
                                    'Accept', jsonb_build_array('ZeroPrice', 'ZeroCurPrice', 'RepeatedItem')),
                                v_lines, NULL);
    UPDATE Sal.Tbl_HeadDocument d SET IndexBelong = 3 WHERE d.Company = h.Company AND d.RecNo = h.RecNo;
    RETURN 3;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_AutoBelongToDetailDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_AutoBelongToDetailDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_AutoBelongToDetailDocument IS
    'Values a stored sale document''s factors again through the save and marks them computed (IndexBelong 3). Called by SaleDocumentPrices::fAutoBelong (sales/documents/Unit_Sal_SaleDocumentPrices).';
