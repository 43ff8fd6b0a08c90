-- The warehouse notes of kinds p_kinds a sale document already issued, as the refusal of a second issue
-- lists them: p_title, then for each note its warehouse, number and date, then that they were issued before;
-- null when there is none.
CREATE OR REPLACE FUNCTION Sal.Fun_DeliveryNotesText(p_company integer, p_recno integer, p_kinds integer[],
                                                     p_title text)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT p_title || string_agg(' در ' || coalesce(c.NameCellar, '') || 'به شماره ' || w.DocumentNo
                                 || ' در تاريخ ' || w.DocumentDate || '*', '' ORDER BY w.RNCellar, w.RecNo)
           || ' براي اين فاکتور قبلا صادر گرديده است.'
      FROM Tbl_Clr_HeadDocument w
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = w.Company AND c.RecNo = w.RNCellar
     WHERE w.Company = p_company AND w.RefSale = p_recno AND w.IndexDocument = ANY (p_kinds)
    HAVING count(*) > 0
$$;
REVOKE ALL ON FUNCTION Sal.Fun_DeliveryNotesText(integer, integer, integer[], text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_DeliveryNotesText IS
    'The list of a sale document''s warehouse notes that refuses issuing them again. Called by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar.';
