-- The people of the budget companies with their full name, read with the reader's own rights.
CREATE OR REPLACE VIEW dbo.View_Bud_DefineEmployee WITH (security_invoker = true) AS
SELECT E.*, (E.NameEmployee || ' ' || E.FamilyEmployee)::varchar(51) AS FullName
  FROM dbo.Tbl_Bud_DefineEmployee E;
GRANT SELECT ON dbo.View_Bud_DefineEmployee TO tarvanel_user;

COMMENT ON VIEW dbo.View_Bud_DefineEmployee IS
    'The employees of each budget company (RefRecNo), read by the budget companies'' employee list and advanced search.';
