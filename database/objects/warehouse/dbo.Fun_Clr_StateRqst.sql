-- The text of a goods request's state as the list and the window show it: "موقت" while temporary,
-- "تایید" once confirmed; empty for a document the reader cannot see or that is no request.
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_StateRqst(p_company integer, p_kind integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE h.IndexState WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' ELSE '' END
      FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.IndexDocument = p_kind AND p_kind = 1163
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_StateRqst(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Clr_StateRqst IS
    'The display text of a goods request''s state. Called by the goods request list.';
