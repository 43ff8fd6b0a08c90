-- The declared price of one row of the sale document a user edits, by the row's own values: the one
-- choice of Sal.Fun_SalePrices, with the master item of the user's buffer row p_drecno (a companion row's
-- item) for the master-item links. At most one row. Read as the caller: a user's role names its own
-- company and reads its own buffer rows only.
CREATE OR REPLACE FUNCTION Sal.SP_SaleDocuments_SalePrice(p_company integer, p_userid integer, p_drecno integer,
                                               p_center integer, p_method integer, p_kind integer, p_object integer,
                                               p_scruple integer, p_process integer, p_date varchar, p_qty numeric,
                                               p_valuta integer, p_group integer, p_customer integer)
RETURNS TABLE (DRecNo integer, IndexTypePrice smallint, Rate numeric, RefGroup integer, RefCustomer integer,
               StartDate varchar, DocumentNo integer)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_master integer;
BEGIN
    SELECT t.MasterRNObject INTO v_master FROM Sal.Tbl_TempExportation t
     WHERE t.Company = p_company AND t.UserID = p_userid AND t.DRecNo = coalesce(p_drecno, 0)
     ORDER BY t.AutoNumber LIMIT 1;
    RETURN QUERY
    SELECT p.DRecNo, p.IndexTypePrice, p.Rate, p.RefGroup, p.RefCustomer, p.StartDate, p.DocumentNo
      FROM Sal.Fun_SalePrice(p_kind, p_object, p_scruple, p_qty, p_date, p_customer, p_group, nullif(p_center, 0),
                             nullif(p_method, 0), nullif(p_process, 0), nullif(p_valuta, 0), v_master) p;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaleDocuments_SalePrice(integer, integer, integer, integer, integer, integer, integer,
                                                      integer, integer, varchar, numeric, integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaleDocuments_SalePrice(integer, integer, integer, integer, integer, integer,
                                                         integer, integer, integer, varchar, numeric, integer,
                                                         integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaleDocuments_SalePrice IS
    'The declared price of one row of a sale document being edited, by its values and its buffer row''s master item. Called by the import templates of sale documents.';
