-- The refusal of a warehouse note for a sale document that holds its stock reserved: its header reserves
-- and its form is the reserving form of its process (only those rows reserve, Sal.View_AllDocument's
-- readers count them); a reservation flag on any other form reserves nothing and holds nothing back.
-- Null when the document holds no reservation. The text says how the reservation is let go.
CREATE OR REPLACE FUNCTION Sal.Fun_ReservedRefusal(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'اين فاکتور رزور شده است! بايستي از حالت رزرو خارج شود: با «برگشت از تایید» در «وضعیت سند»، '
           || '«ويرايش» و برداشتن علامت «موجودي رزرو شود» و سپس «تاييد».'
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
     WHERE h.Company = p_company AND h.RecNo = p_recno AND coalesce(h.Reserve, 0) = 1
       AND p.RefFormRsv = h.RefForm
$$;

COMMENT ON FUNCTION Sal.Fun_ReservedRefusal IS
    'The refusal of a delivery of a sale document that holds reserved stock, or null. Called by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar.';
