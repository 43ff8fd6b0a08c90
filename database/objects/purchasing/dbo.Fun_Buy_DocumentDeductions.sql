-- The legal deductions of a service purchase document's contract (any detail of it) as the deduction
-- picker offers them: each with its title, percentage, the amount it proposes (the document's actual net
-- amounts times the percentage, in whole units) and what the document withholds of it (null when not
-- chosen). For the session's company and a document the user may see; amounts only with right 1063 (they
-- are made of the prices). None for a document without a contract.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_DocumentDeductions(p_recno integer)
RETURNS TABLE (AdvertRecNo integer, DeductionsTitle varchar, Rate numeric, Proposed numeric, Saved numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_amounts boolean := dbo.Fun_Buy_ServicePricesShown();
    h record;
    v_base numeric;
BEGIN
    SELECT d.IssuantID, d.IndexDocument, d.TypeBase, d.RefDocument INTO h FROM Tbl_Buy_HeadDocument d
     WHERE d.Company = v_company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, h.IssuantID, 'View') THEN
        RETURN;
    END IF;
    v_base := dbo.Fun_Buy_DeductionBase(v_company, p_recno);
    RETURN QUERY
        SELECT o.DRecNo, o.DeductionsTitle, o.Rate,
               CASE WHEN v_amounts THEN round(v_base * o.Rate / 100, 0) END,
               CASE WHEN v_amounts THEN s.SumDeductions END
          FROM Tbl_Buy_DeductionsTreaty o
          JOIN Tbl_Buy_DetailTreaty t ON t.Company = o.Company AND t.RecNo = o.RefRecNo
          LEFT JOIN Tbl_Buy_SelectDeductionsTreaty s ON s.Company = o.Company AND s.RefRecNo = p_recno
                                                    AND s.IndexDocument = h.IndexDocument AND s.AdvertRecNo = o.DRecNo
         WHERE o.Company = v_company AND h.TypeBase = 1 AND t.RefTreaty = h.RefDocument
         ORDER BY t.Priority, o.Row, o.DRecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_DocumentDeductions(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_DocumentDeductions(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_DocumentDeductions IS
    'The contract deductions a service purchase document may withhold, with their proposed and withheld amounts. Called by the deduction picker (BuyServicePricing::fDeductions).';
