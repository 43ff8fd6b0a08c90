-- The prices of the rows a user who may not see amounts saves (the rows in pg_temp.tmp_sal_lines of
-- Sal.SP_SaveDocument): that user was shown none, so what comes back empty is not a price of 0. Without
-- p_prices, before the prices are weighed: a stored row of document p_recno keeps its stored price while
-- its item, unit and currency stay, and an empty price of a row built on a sale row takes that row's. With
-- p_prices (Sal.Fun_SalePricesHeld's answer for the rows), a price still empty takes the declared one. Runs
-- inside the save, as its owner; not for users' roles, which could otherwise copy stored prices into a table
-- of their own.
CREATE OR REPLACE FUNCTION Sal.SP_HiddenPrices(p_company integer, p_recno integer, p_prices jsonb DEFAULT NULL,
                                               p_base_currency integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    IF p_prices IS NULL THEN
        UPDATE pg_temp.tmp_sal_lines l
           SET Rate = CASE WHEN x.Same THEN x.Rate END, CurRate = CASE WHEN x.Same THEN x.CurRate END,
               MasterAmount = CASE WHEN x.Same THEN x.MasterAmount END
          FROM (SELECT t.Line, d.Rate, d.CurRate, d.MasterAmount,
                       (d.KindOfService, d.RNObject, d.RNScruple, d.RNValuta) IS NOT DISTINCT FROM
                       (t.KindOfService, t.RNObject, t.RNScruple, t.RNValuta) AS Same
                  FROM pg_temp.tmp_sal_lines t
                  JOIN Sal.Tbl_DetailDocument d ON d.Company = p_company AND d.RefRecNo = p_recno
                                               AND d.DRecNo = t.DRecNo
                 WHERE t.DRecNo <> 0) x
         WHERE l.Line = x.Line;
        UPDATE pg_temp.tmp_sal_lines l
           SET Rate = coalesce(l.Rate, b.Rate), CurRate = coalesce(l.CurRate, b.CurRate)
          FROM Sal.Tbl_DetailDocument b
         WHERE l.DRecNo = 0 AND (l.Rate IS NULL OR l.CurRate IS NULL) AND l.IndexAdvert BETWEEN 3000 AND 3499
           AND b.Company = p_company AND b.DRecNo = l.RecNoAdvert;
        RETURN;
    END IF;
    UPDATE pg_temp.tmp_sal_lines l
       SET Rate = CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM p_base_currency THEN l.Rate
                       ELSE p.rate END,
           CurRate = CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM p_base_currency THEN p.rate
                          ELSE l.CurRate END
      FROM jsonb_to_recordset(p_prices) p(idx integer, rate numeric)
     WHERE l.Line = p.idx AND l.IsGift = 0
       AND CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM p_base_currency THEN l.CurRate
                ELSE l.Rate END IS NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_HiddenPrices(integer, integer, jsonb, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_HiddenPrices IS
    'Keeps the stored, basis or declared prices of the rows a user without right 3341 saves. Called by Sal.SP_SaveDocument.';
