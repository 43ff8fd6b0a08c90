-- Kept stock is catalogued with no rights because users' roles never write it: only the document save (its
-- row triggers) and the recompute do, as owner. A catalogue row without rights otherwise means a table every
-- user writes for their own rows, so the roles' lack of write privileges is made explicit and said in the
-- table's comment.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Clr.Tbl_Stock FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Clr.Tbl_Stock IS
    'On-hand stock per warehouse, item and place, kept by delta in the document save. Read-only to users'' roles: written only inside the document save (its row triggers) and by the recompute, as owner.';
