-- The legal deductions of a document's contract (any detail of it) as the deduction picker offers them:
-- each with its title, percentage, the amount it proposes (the document's actual net amounts times the
-- percentage, in whole units) and what the document withholds of it (null when not chosen). A service
-- purchase document (p_kind null or its kind: its contract as its basis) or a purchase invoice (1169: its
-- header's contract). For the session's company and a document the user may see; amounts only with the
-- right to see its prices (1063, an invoice's 2150). None for a document without a contract.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_DocumentDeductions(integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_DocumentDeductions(p_recno integer, p_kind integer DEFAULT NULL)
RETURNS TABLE (AdvertRecNo integer, DeductionsTitle varchar, Rate numeric, Proposed numeric, Saved numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_amounts boolean;
    v_kind integer;
    v_treaty integer;
    v_base numeric;
    h record;
BEGIN
    IF p_kind = 1169 THEN
        SELECT d.IndexDocument, d.RefTreaty INTO h FROM Tbl_Clr_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo = p_recno AND d.IndexDocument = 1169;
        IF NOT FOUND OR NOT 1169 = ANY (Clr.Fun_ReadableKinds()) THEN
            RETURN;
        END IF;
        v_amounts := dbo.Fun_Buy_ShowsPrices();
        v_kind := 1169;
        v_treaty := h.RefTreaty;
        v_base := coalesce((SELECT sum(p.SumTot) FROM Tbl_Clr_DetailDocument d
                              JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
                             WHERE d.Company = v_company AND d.RefRecNo = p_recno), 0);
    ELSE
        SELECT d.IssuantID, d.IndexDocument, d.TypeBase, d.RefDocument INTO h FROM Tbl_Buy_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo = p_recno;
        IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, h.IssuantID, 'View') THEN
            RETURN;
        END IF;
        v_amounts := dbo.Fun_Buy_ServicePricesShown();
        v_kind := h.IndexDocument;
        v_treaty := CASE WHEN h.TypeBase = 1 THEN h.RefDocument END;
        v_base := dbo.Fun_Buy_DeductionBase(v_company, p_recno);
    END IF;
    RETURN QUERY
        SELECT o.DRecNo, o.DeductionsTitle, o.Rate,
               CASE WHEN v_amounts THEN round(v_base * o.Rate / 100, 0) END,
               CASE WHEN v_amounts THEN s.SumDeductions END
          FROM Tbl_Buy_DeductionsTreaty o
          JOIN Tbl_Buy_DetailTreaty t ON t.Company = o.Company AND t.RecNo = o.RefRecNo
          LEFT JOIN Tbl_Buy_SelectDeductionsTreaty s ON s.Company = o.Company AND s.RefRecNo = p_recno
                                                    AND s.IndexDocument = v_kind AND s.AdvertRecNo = o.DRecNo
         WHERE o.Company = v_company AND t.RefTreaty = v_treaty
         ORDER BY t.Priority, o.Row, o.DRecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_DocumentDeductions(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_DocumentDeductions(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_DocumentDeductions IS
    'The contract deductions a service purchase document or a purchase invoice may withhold, with their proposed and withheld amounts. Called by the deduction picker (BuyServicePricing::fDeductions).';
