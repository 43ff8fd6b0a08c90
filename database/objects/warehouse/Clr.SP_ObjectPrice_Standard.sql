-- Prepares the standard valuation of a standard item in a warehouse up to a date: every issue of it (kinds
-- 1004, 1005 and 1081 to 1160, confirmed, of the fiscal year, of a document priced automatically) without a price row of the run's kind gets
-- one at the rates of the standard period covering its date: at the standard rate in a standard run (kind
-- 1, dated as the document), at the actual rate less the standard in an actual run (kind 2, dated at the
-- period's end), the rate of the row's unit (main or second). The engine then takes these price rows into
-- the card as it does a hand price, instead of the average. Returns the lines of the rows that have no
-- standard rate, nothing written then; empty when the item can go on (at once for an item not standard).
CREATE OR REPLACE FUNCTION Clr.SP_ObjectPrice_Standard(p_company integer, p_user integer, p_start varchar,
                                                       p_cellar integer, p_object integer, p_date varchar,
                                                       p_kind integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_msg text;
    v_rows integer[];
    v_tots numeric[];
    v_dates varchar[];
    v_key integer;
BEGIN
    IF coalesce((SELECT o.Standard FROM Tbl_Clr_DefineObject o WHERE o.RecNo = p_object AND o.Company + 0 = p_company), 0)
       <> 1 THEN
        RETURN '';
    END IF;
    WITH r AS (
        SELECT d.DRecNo, h.DocumentDate, h.DayNo, h.DocumentNo, coalesce(d.Value, d.PriValue) AS Qty,
               d.RNScruple IS NULL OR d.RNScruple = o.RNScruple AS Main, p.EndDate,
               s.PriStandardRate, s.ForStandardRate, s.PriActualRate, s.ForActualRate
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
          LEFT JOIN Tbl_Clr_StandardPeriod p ON p.Company = d.Company
                AND h.DocumentDate COLLATE "C" >= p.StartDate COLLATE "C"
                AND h.DocumentDate COLLATE "C" <= p.EndDate COLLATE "C"
          LEFT JOIN Tbl_Clr_StandardRate s ON s.Company = d.Company AND s.RNPeriod = p.RecNo AND s.RNObject = d.RNObject
         WHERE d.Company = p_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
           AND h.FiscalYear = p_start AND d.DIndexState >= 2 AND h.AutoPrice = 1
           AND (d.DIndexDocument IN (1004, 1005) OR d.DIndexDocument BETWEEN 1081 AND 1160)
           AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                            WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = p_kind)),
    v AS (
        SELECT r.*, round(r.Qty * CASE WHEN r.Main THEN r.PriStandardRate ELSE r.ForStandardRate END, 3) AS Standard,
               round(r.Qty * CASE WHEN r.Main THEN r.PriActualRate ELSE r.ForActualRate END, 3) AS Actual
          FROM r)
    SELECT string_agg(CASE WHEN coalesce(v.Standard, 0) = 0 THEN E'\r\n' || 'برای کالای ' || o.CodeObject || ' ('
                          || o.NameObject || ') مبلغ نرخ استاندارد وارد نشده است'
                          || Clr.Fun_PricingRowLine(p_company, v.DRecNo) END, ''
                      ORDER BY v.DocumentDate COLLATE "C", v.DayNo, v.DocumentNo, v.DRecNo),
           array_agg(v.DRecNo ORDER BY v.DRecNo),
           array_agg(CASE WHEN p_kind = 1 THEN v.Standard ELSE v.Actual - v.Standard END ORDER BY v.DRecNo),
           array_agg(CASE WHEN p_kind = 1 THEN v.DocumentDate ELSE v.EndDate END ORDER BY v.DRecNo)
      INTO v_msg, v_rows, v_tots, v_dates
      FROM v
      JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = p_object;
    IF coalesce(v_msg, '') <> '' THEN
        RETURN v_msg;
    END IF;
    IF coalesce(cardinality(v_rows), 0) = 0 THEN
        RETURN '';
    END IF;
    v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_DetailPrice', cardinality(v_rows));
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, TotFactor, SumTot)
    SELECT v_key + u.Ord - 1, p_company, u.DRecNo, p_kind, u.Date,
           coalesce((SELECT max(x.Priority) FROM Tbl_Clr_DetailPrice x
                      WHERE x.Company = p_company AND x.RefRecNo = u.DRecNo), 0) + 1,
           u.Tot, u.Tot, u.Tot
      FROM unnest(v_rows, v_tots, v_dates) WITH ORDINALITY AS u(DRecNo, Tot, Date, Ord);
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    -- Priced as by hand: the rows wait no more for their price.
    PERFORM Clr.SP_SetIndexState(p_company, p_user, p_start, v_rows, v_tots);
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_Standard(integer, integer, varchar, integer, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_Standard IS
    'Gives a standard item''s issues their price rows at the standard (or actual less standard) rates. Called by Clr.SP_ObjectPrice_Average, Clr.SP_ObjectPrice_FIFO and Clr.SP_ObjectPrice_Specific.';
