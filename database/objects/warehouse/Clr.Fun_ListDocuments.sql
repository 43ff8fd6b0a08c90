-- The documents an operation covers, as the document list shows them. Mode 1 (quantity confirmation): the
-- headers up to p_date of the ticked warehouse and kind pairs (p_cellars[i], p_keys[i]). Mode 2 (pricing):
-- the headers up to p_date with a row of a ticked item (p_keys) whose warehouse shares an inventory kind with
-- a ticked warehouse (p_cellars). Mode 3: the rows taken from goods request row p_row, dates not limited.
-- Read with the reader's rights, so the row security of the documents (company, readable kinds) holds; a
-- document without a counterpart or issuer is listed with those empty.
CREATE OR REPLACE FUNCTION Clr.Fun_ListDocuments(p_mode integer, p_year text, p_date text, p_cellars integer[],
                                                 p_keys integer[], p_row integer)
RETURNS TABLE (RecNo integer, DRecNo integer, CodeCellar text, NameCellar text, NameDocument text,
               DocumentNo integer, DocumentDate text, UserName text, State text, NameFormal text,
               NameScruple text, Value numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.RecNo, d.DRecNo, w.CodeCellar::text, w.NameCellar::text, k.NameKind::text, h.DocumentNo,
           h.DocumentDate::text, u.UserName::text,
           CASE h.IndexState WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری'
                WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' ELSE '' END,
           f.NameFormal::text, s.NameScruple::text, d.Value::numeric
      FROM Tbl_Clr_HeadDocument h
      JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RNCellar
      JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexDocument
      LEFT JOIN Tbl_Clr_DetailDocument d ON p_mode = 3 AND d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
      LEFT JOIN Tbl_Main_DefineUser u ON u.Company = h.Company AND u.UserID = h.IssuantID
      LEFT JOIN LATERAL (SELECT v.NameFormal FROM View_Acc_ListFormal v
                          WHERE v.Company = h.Company
                            AND v.RecNo = CASE WHEN p_mode = 3 THEN coalesce(d.RNDFormal, h.RNFormal)
                                               ELSE h.RNFormal END
                          LIMIT 1) f ON true
     WHERE h.Company = Main.Fun_SessionCompany() AND h.FiscalYear = p_year
       AND CASE p_mode
           WHEN 1 THEN h.DocumentDate <= p_date
                   AND EXISTS (SELECT 1 FROM unnest(p_cellars, p_keys) t(Cellar, Kind)
                                WHERE t.Cellar = h.RNCellar AND t.Kind = h.IndexDocument)
           WHEN 2 THEN h.DocumentDate <= p_date
                   AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument r
                                WHERE r.Company = h.Company AND r.RefRecNo = h.RecNo AND r.RNObject = ANY (p_keys))
                   AND EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind a
                                JOIN Tbl_Clr_CellarKind b ON b.Company = a.Company AND b.RefKind = a.RefKind
                               WHERE a.Company = h.Company AND a.RefCellar = h.RNCellar
                                 AND b.RefCellar = ANY (p_cellars))
           WHEN 3 THEN d.RecNoAdvert = p_row AND d.IndexAdvert = 1163
           ELSE false END
     ORDER BY h.DocumentDate, h.DocumentNo, d.Row
$$;
REVOKE ALL ON FUNCTION Clr.Fun_ListDocuments(integer, text, text, integer[], integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ListDocuments(integer, text, text, integer[], integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_ListDocuments IS
    'The documents a quantity confirmation, a pricing run or a goods request row covers. Called by the document list (TForm_Clr_ListDocuments).';
