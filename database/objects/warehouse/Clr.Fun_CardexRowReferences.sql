-- What a stock-card row of document row p_drecno, referring to document row p_ref (none when null), keeps
-- of them (Tbl_Clr_CardexObject.ReferenceNo, ReferenceKind, RNFormal): the number and kind of the referred
-- row's document, else the number and kind of the document row's base as the row keeps them, and the row's
-- counterpart (the header's where the row names none); no row for a document row there is not. Plain SQL
-- without settings of its own, so that the caller's statement takes it in: the pricing flush and the card's
-- check join it once for all their rows, and the row triggers' kept plans hold it.
CREATE OR REPLACE FUNCTION Clr.Fun_CardexRowReferences(p_company integer, p_drecno integer, p_ref integer)
RETURNS TABLE (ReferenceNo bigint, ReferenceKind integer, RNFormal integer)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(rh.DocumentNo::bigint, nullif(d.AdvertNo, 0))::bigint,
           (CASE WHEN rh.RecNo IS NOT NULL THEN r.DIndexDocument
                 WHEN coalesce(d.IndexAdvert, 1000) <> 1000 THEN d.IndexAdvert END)::integer,
           coalesce(d.RNDFormal, h.RNFormal)::integer
      FROM dbo.Tbl_Clr_DetailDocument d
      JOIN dbo.Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN dbo.Tbl_Clr_DetailDocument r ON p_ref IS NOT NULL AND r.Company = d.Company AND r.DRecNo = p_ref
      LEFT JOIN dbo.Tbl_Clr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_drecno
$$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexRowReferences(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_CardexRowReferences IS
    'What a stock-card row keeps of its document row and the row it refers to. Called by Clr.SP_PricingFlush and the stock card''s reference triggers.';
