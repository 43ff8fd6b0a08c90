-- The statement text of a review's movements: one row per document row (sources 1 and 2) or per priced
-- stock-card row (source 3), with its part of the review: 'S' the balance brought forward, 'I' a receipt,
-- 'E' an issue, null none (Clr.Fun_ReviewPart); a row's amount counts only in a warehouse whose prices the user may see (the
-- list is read once for the statement). Only constant text is built here; every value is a parameter of the caller's
-- statement: $1 the path filter (Clr.Typ_ReviewFilter), $2 and $3 the period, $4 the fiscal year's start,
-- $5 the company, $6 the warehouses the user may view, $7 the last issue kind, $8 the inventory-kind length.
-- A filter of the path adds its condition only when it is given.
CREATE OR REPLACE FUNCTION Clr.Fun_ReviewMoves(p_filter Clr.Typ_ReviewFilter, p_source integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_where text := '';
BEGIN
    IF p_filter.Cellars IS NOT NULL THEN v_where := v_where || ' AND d.DRNCellar = ANY (($1).Cellars)'; END IF;
    IF p_filter.Physicals IS NOT NULL THEN v_where := v_where || ' AND d.RNPhysical = ANY (($1).Physicals)'; END IF;
    IF p_filter.Objects IS NOT NULL THEN v_where := v_where || ' AND d.RNObject = ANY (($1).Objects)'; END IF;
    IF p_filter.BarCodes IS NOT NULL THEN v_where := v_where || ' AND d.RNBarCode = ANY (($1).BarCodes)'; END IF;
    IF p_filter.Formals IS NOT NULL THEN v_where := v_where || ' AND d.RNDFormal = ANY (($1).Formals)'; END IF;
    IF p_filter.CostCenters IS NOT NULL THEN
        v_where := v_where || ' AND d.RNDCostCenter = ANY (($1).CostCenters)';
    END IF;
    IF p_filter.Projects IS NOT NULL THEN v_where := v_where || ' AND d.RNDProject = ANY (($1).Projects)'; END IF;
    IF p_filter.Documents IS NOT NULL THEN
        v_where := v_where || ' AND d.DIndexDocument = ANY (($1).Documents)';
    END IF;
    IF p_filter.GObjects IS NOT NULL THEN
        v_where := v_where || ' AND d.RNObject IN (SELECT g.RNObject FROM Tbl_Clr_GroupObject g'
                           || ' WHERE g.Company = $5 AND g.RNGroup = ANY (($1).GObjects))';
    END IF;
    IF p_filter.SalGObjects IS NOT NULL THEN
        v_where := v_where || ' AND d.RNObject IN (SELECT s.RefObject FROM Sal.Tbl_GroupObjectDetail s'
                           || ' WHERE s.Company = $5 AND s.RefGroup = ANY (($1).SalGObjects))';
    END IF;
    IF p_filter.Kinds IS NOT NULL THEN
        v_where := v_where || ' AND d.RNObject IN (SELECT o.RecNo FROM Tbl_Clr_DefineObject o'
                           || ' WHERE o.Company = $5 AND left(o.CodeObject, $8) = ANY (($1).Kinds))';
    END IF;
    RETURN format(
        'SELECT d.DRecNo, d.RefRecNo, d.DFiscalYear, d.DDocumentDate, d.DDayNo, d.Row, d.DIndexDocument,'
        ' d.DRNCellar, d.RNObject, d.RNBarCode, d.RNPhysical, d.RNDFormal, d.RNDCostCenter, d.RNDProject, d.Des,'
        ' Clr.Fun_ReviewPart(d.DIndexDocument, d.DDocumentDate, $2, $7) AS Part,'
        ' CASE WHEN d.DIndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END AS Sign,'
        ' %s'
        ' WHERE d.Company = $5 AND d.DDocumentDate >= $4 AND d.DDocumentDate <= $3'
        ' AND d.DIndexDocument BETWEEN 1001 AND $7 AND (d.KindOfService IS NULL OR d.KindOfService = 1)'
        ' AND d.DRNCellar = ANY ($6) %s %s',
        CASE WHEN p_source >= 3 THEN
            'CASE WHEN c.IndexKind = 3 AND Clr.Fun_ReviewPart(d.DIndexDocument, d.DDocumentDate, $2, $7)'
            '      IS DISTINCT FROM ''S'' THEN 0 ELSE c.PriValue END AS PriValue,'
            ' CASE WHEN c.IndexKind = 3 AND Clr.Fun_ReviewPart(d.DIndexDocument, d.DDocumentDate, $2, $7)'
            '      IS DISTINCT FROM ''S'' THEN 0 ELSE c.ForValue END AS ForValue,'
            ' CASE WHEN d.DRNCellar IN (SELECT p.RecNo FROM Clr.Fun_UserCellars(''Show_Pricing'', $5) p)'
            '      THEN c.Tot ELSE 0 END AS Tot FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_CardexObject c'
            ' ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo AND c.IsPrice = 1'
        ELSE
            'd.PriValue, d.ForValue, 0::numeric AS Tot FROM Tbl_Clr_DetailDocument d'
        END,
        CASE p_source WHEN 2 THEN 'AND d.DIndexState BETWEEN 1 AND 2' WHEN 1 THEN 'AND d.DIndexState >= 1'
                      ELSE 'AND d.DIndexState >= 3' END,
        v_where);
END $$;
COMMENT ON FUNCTION Clr.Fun_ReviewMoves IS
    'The text of the movements a stock review, its turnover and its carriage analysis read. Called by Clr.Fun_CellarPerusal, Clr.Fun_CellarCircuit and Clr.Fun_CarryAnalyze.';
