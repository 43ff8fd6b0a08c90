-- The statement text of the purchase review's rows: each goods row of a purchase or purchase-return
-- document of the period (header date) with its real stock-card value and price row and its correction's,
-- in the named shape the review levels group (Clr.Fun_ReviewLevel). Only constant text; values are the
-- caller's parameters: $1 the path filter, $2 and $3 the period, $5 the company, $6 the warehouses, $7 the
-- kinds, $8 the inventory-kind length, $9 and $10 selected and unselected documents, $11 taxed and untaxed.
CREATE OR REPLACE FUNCTION Clr.Fun_BuyMoves(p_filter Clr.Typ_ReviewFilter)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_where text := '';
BEGIN
    IF p_filter.Cellars IS NOT NULL THEN v_where := v_where || ' AND h.RNCellar = ANY (($1).Cellars)'; END IF;
    IF p_filter.Physicals IS NOT NULL THEN v_where := v_where || ' AND d.RNPhysical = ANY (($1).Physicals)'; END IF;
    IF p_filter.Objects IS NOT NULL THEN v_where := v_where || ' AND d.RNObject = ANY (($1).Objects)'; END IF;
    IF p_filter.Formals IS NOT NULL THEN v_where := v_where || ' AND d.RNDFormal = ANY (($1).Formals)'; END IF;
    IF p_filter.CostCenters IS NOT NULL THEN
        v_where := v_where || ' AND d.RNDCostCenter = ANY (($1).CostCenters)';
    END IF;
    IF p_filter.Projects IS NOT NULL THEN v_where := v_where || ' AND d.RNDProject = ANY (($1).Projects)'; END IF;
    IF p_filter.GObjects IS NOT NULL THEN
        v_where := v_where || ' AND d.RNObject IN (SELECT g.RNObject FROM Tbl_Clr_GroupObject g'
                           || ' WHERE g.Company = $5 AND g.RNGroup = ANY (($1).GObjects))';
    END IF;
    IF p_filter.Kinds IS NOT NULL THEN
        v_where := v_where || ' AND d.RNObject IN (SELECT o.RecNo FROM Tbl_Clr_DefineObject o'
                           || ' WHERE o.Company = $5 AND left(o.CodeObject, $8) = ANY (($1).Kinds))';
    END IF;
    RETURN
        'SELECT d.DRecNo, d.RefRecNo, h.FiscalYear AS DFiscalYear, h.DocumentDate AS DDocumentDate, h.DayNo AS DDayNo,'
        ' d.Row, h.IndexDocument AS DIndexDocument, h.RNCellar AS DRNCellar, d.RNObject, d.RNBarCode, d.RNPhysical,'
        ' d.RNDFormal, d.RNDCostCenter, d.RNDProject, d.Des, d.PriValue, d.ForValue, h.IndexBase,'
        ' h.IndexDocument IN (1002, 1003) AS Buy, c2.Tot AS Tot2, c3.Tot AS Tot3,'
        ' coalesce(p2.RialDiscount, 0) + coalesce(p2.RialCentDiscount, 0) + coalesce(p2.RialDiscountGeneric, 0) AS Discount,'
        ' p2.Other AS Other2,'
        ' coalesce(p2.CostCarry, 0) + coalesce(p2.CostCarryGeneric, 0) AS Carry2, p2.RialTax AS Tax2, p2.RialToll AS Toll2, p3.Other AS Other3,'
        ' coalesce(p3.CostCarry, 0) + coalesce(p3.CostCarryGeneric, 0) AS Carry3, p3.RialTax AS Tax3, p3.RialToll AS Toll3, p2.TotFactor,'
        ' p2.TotValuta AS Valuta2, p3.TotValuta AS Valuta3, p2.RefValuta, p2.FactorNo, p2.FactorDate,'
        ' p2.RateFactor, p3.RateFactor AS RateFactor3, d.AdvertNo, p2.Valuta_Rate'
        ' FROM Tbl_Clr_HeadDocument h'
        ' JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo'
        ' JOIN LATERAL (SELECT sum(c.Tot) AS Tot, max(c.RefPrice) AS RefPrice FROM Tbl_Clr_CardexObject c'
        '   WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo AND c.IndexKind = 2 HAVING count(*) > 0) c2 ON true'
        ' LEFT JOIN Tbl_Clr_DetailPrice p2 ON p2.Company = d.Company AND p2.RecNo = c2.RefPrice'
        ' LEFT JOIN LATERAL (SELECT sum(c.Tot) AS Tot, max(c.RefPrice) AS RefPrice FROM Tbl_Clr_CardexObject c'
        '   WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo AND c.IndexKind = 3 HAVING count(*) > 0) c3 ON true'
        ' LEFT JOIN Tbl_Clr_DetailPrice p3 ON p3.Company = d.Company AND p3.RecNo = c3.RefPrice'
        ' WHERE h.Company = $5 AND h.DocumentDate BETWEEN $2 AND $3 AND h.IndexDocument = ANY ($7)'
        ' AND h.IndexDocument IN (1002, 1003, 1081, 1082) AND h.RNCellar = ANY ($6)'
        ' AND coalesce(d.KindOfService, 1) = 1'
        ' AND ($9 = $10 OR ($9 AND h.Selected = 1) OR ($10 AND coalesce(h.Selected, 0) = 0))'
        ' AND ($11[1] = $11[2] OR ($11[1] AND p2.Tax <> 0 AND p2.Toll <> 0) OR ($11[2] AND coalesce(p2.Tax, 0) = 0'
        '      AND coalesce(p2.Toll, 0) = 0))' || v_where;
END $$;
COMMENT ON FUNCTION Clr.Fun_BuyMoves IS
    'The text of the rows the purchase review and its turnover read. Called by Clr.Fun_BuyPerusal and Clr.Fun_BuyCircuit.';
