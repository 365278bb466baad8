// Shared by every backend; filled in by the platform work.
