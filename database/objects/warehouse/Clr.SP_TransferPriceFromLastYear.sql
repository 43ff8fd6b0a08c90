-- Carries last year's closing values of the chosen warehouses (p_cellars, keys separated by commas) into the
-- opening rows of the year that starts at p_year: each opening row (kind 1001) of those warehouses still
-- without its actual price is priced, through the hand price save, at last year's closing unit value of its
-- item and warehouse (the priced card of the year that holds p_last_year) times its quantity, in whole
-- rials. An item without priced stock at last year's end is left without a price. Right 1271 and the user's
-- pricing flag on each warehouse; the company comes from the session. One transaction: a refusal of any
-- row takes the whole carry back. Returns the number of rows priced.
CREATE OR REPLACE FUNCTION Clr.SP_TransferPriceFromLastYear(p_company integer, p_year varchar,
                                                            p_last_year varchar, p_cellars varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_cellars integer[];
    v_year record;
    v_last record;
    v_row record;
    v_count integer := 0;
BEGIN
    PERFORM Clr.SP_RequireRight(1271);
    v_cellars := string_to_array(regexp_replace(coalesce(p_cellars, ''), '\s', '', 'g'), ',')::integer[];
    IF coalesce(cardinality(v_cellars), 0) = 0 THEN
        RAISE EXCEPTION 'انباری انتخاب نشده است!' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequirePricingCellar(c, 'Pricing') FROM unnest(v_cellars) c;
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_year);
    v_last := Clr.Fun_PricingYear(v_actor.Company, p_last_year);
    IF v_last.StartFiscalYear COLLATE "C" >= v_year.StartFiscalYear COLLATE "C" THEN
        RAISE EXCEPTION 'سال قبل نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_row IN
        SELECT d.DRecNo, round(s.Tot / s.Qty * d.PriValue, 0) AS Amount
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN (SELECT c.RNCellar, c.RNObject,
                       sum(CASE WHEN c.IndexKind IS DISTINCT FROM 3 THEN c.PriValue ELSE 0 END
                           * CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END) AS Qty,
                       sum(c.Tot * CASE WHEN c.IndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END) AS Tot
                  FROM Tbl_Clr_CardexObject c
                 WHERE c.Company = v_actor.Company AND c.IsPrice = 1 AND c.RNCellar = ANY (v_cellars)
                   AND c.DocumentDate COLLATE "C" >= v_last.StartFiscalYear COLLATE "C"
                   AND c.DocumentDate COLLATE "C" <= v_last.EndFiscalYear COLLATE "C"
                 GROUP BY c.RNCellar, c.RNObject) s ON s.RNCellar = h.RNCellar AND s.RNObject = d.RNObject
         WHERE h.Company = v_actor.Company AND h.FiscalYear = v_year.StartFiscalYear
           AND h.IndexDocument = 1001 AND d.DIndexDocument = 1001 AND h.RNCellar = ANY (v_cellars)
           AND d.PriValue > 0 AND s.Qty > 0 AND s.Tot > 0
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p
                            WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2)
         ORDER BY d.DRecNo
    LOOP
        PERFORM Clr.SP_SavePrice(v_row.DRecNo, 2, 0,
                                 jsonb_build_object('totfactor', v_row.Amount, 'ratefactor',
                                                    round(v_row.Amount / (SELECT d.PriValue FROM Tbl_Clr_DetailDocument d
                                                                           WHERE d.Company = v_actor.Company
                                                                             AND d.DRecNo = v_row.DRecNo), 3)),
                                 v_actor.Company);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_TransferPriceFromLastYear(integer, varchar, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_TransferPriceFromLastYear(integer, varchar, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_TransferPriceFromLastYear IS
    'Last year''s closing values carried into the opening rows of the chosen warehouses. Called by TForm_Clr_ConfirmPriceCellar.';
