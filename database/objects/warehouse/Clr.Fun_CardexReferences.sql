-- What a stock-card row of document row p_drecno, referring to document row p_ref (none when null), keeps
-- of them (Tbl_Clr_CardexObject.ReferenceNo, ReferenceKind, RNFormal): the number and kind of the referred
-- row's document, else the number and kind of the document row's base as the row keeps them, and the row's
-- counterpart (the header's where the row names none). PL/pgSQL rather than SQL: the stock card's row trigger
-- calls it once a row, and a SQL function with settings of its own is planned again at every call (half a
-- millisecond a card row, most of a pricing run), where PL/pgSQL keeps its plan for the session.
CREATE OR REPLACE FUNCTION Clr.Fun_CardexReferences(p_company integer, p_drecno integer, p_ref integer,
                                                    OUT ReferenceNo bigint, OUT ReferenceKind integer,
                                                    OUT RNFormal integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT coalesce(rh.DocumentNo::bigint, nullif(d.AdvertNo, 0)),
           CASE WHEN rh.RecNo IS NOT NULL THEN r.DIndexDocument
                WHEN coalesce(d.IndexAdvert, 1000) <> 1000 THEN d.IndexAdvert END,
           coalesce(d.RNDFormal, h.RNFormal)
      INTO ReferenceNo, ReferenceKind, RNFormal
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DetailDocument r ON p_ref IS NOT NULL AND r.Company = d.Company AND r.DRecNo = p_ref
      LEFT JOIN Tbl_Clr_HeadDocument rh ON rh.Company = r.Company AND rh.RecNo = r.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_drecno;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexReferences(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_CardexReferences IS
    'What a stock-card row keeps of its document row and the row it refers to. Called by Clr.Trg_Clr_CardexReferences.';
